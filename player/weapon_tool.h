// The tool components' side of the inventory: every held tool (scanner, X-ray, crowbar, hammer,
// medical tool, night vision) derives from WeaponTool, so the inventory and SetIndexWeapon reach
// them without knowing any one of them. It is an interface beside the component base rather than a
// component itself, so a tool can also be what a lower folder sees of it (the X-ray is the shift's
// WeaponXrayLink); getComponent<WeaponTool>() finds it all the same.
#pragma once

#include <cstdint>

namespace gw {

class WeaponTool {
 public:
  virtual ~WeaponTool() = default;

  // Which tool a component is; SetIndexWeapon's flags name the first three.
  enum class Kind : int32_t { Scaner, Hammer, Xray, Crowbar, Med, NightVision };

  int WeaponIndex = 0;  // index of the tool's icon in the tool display

  virtual Kind toolKind() const = 0;
  // Stops whatever the tool does and refuses new use until EnableWeapon.
  virtual void DisableWeapon() {}
  virtual void EnableWeapon() {}
};

}  // namespace gw
