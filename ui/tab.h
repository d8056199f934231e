// The symptom tablet. TAB runs the panel: a grid of today's symptoms (survivor days) or forbidden
// items (vehicle days), an information area naming and describing the icon under the pointer (on
// desktop, for as long as the pointer stays on it) or else the selected one, a screen that shows the visitor camera's
// picture, and the two verdict buttons. SymptomBlock is one icon of the grid; OnButton sits on every tablet button and
// forwards its pointer and selection events to TAB.
//
// The grid is built once, before the panel's first frame; the panel itself is shown and hidden by
// the game interface (UIManager) many times.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "checkpoint/shift_links.h"
#include "engine/audio/clip.h"
#include "engine/audio/source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/scrolling_texture.h"
#include "ui/symptom_table.h"

namespace gw {

class Manager;

inline constexpr const char* kSymptomIconTemplate = "SymptomIcon";
inline constexpr const char* kTabTag = "TAB";

// The header texts of the information area when nothing is chosen.
struct TabHeader {
  const char* name;
  const char* description;
};
TabHeader tabHeader(ManagerGameType kind, LocalizationLanguage lang);

class TAB : public eng::Component {
 public:
  using Symptomps = gw::Symptomps;

  LocalizationLanguage lang = LocalizationLanguage::English;
  std::vector<Symptomps> symptom;
  std::string SymptomPref = kSymptomIconTemplate;  // one grid icon
  eng::Ref<eng::Entity> Symptom_Root;              // parent of the grid icons
  eng::Ref<eng::Image> Info_Image;
  eng::Ref<eng::Label> Info_Name, Info_Description;
  std::shared_ptr<const eng::Sprite> nullsprite;  // the information image when nothing is chosen
  eng::Ref<eng::RawImage> Tv;                     // the tablet's screen
  eng::RenderTexturePtr Texture_CameraPlayer;     // what the screen shows by default
  eng::Ref<eng::Entity> VideoInfo, LoadIcon;
  bool mobile = false;  // phone play: no hover sounds or hover information
  eng::Ref<Manager> manager;
  eng::Ref<eng::AudioSource> aus;
  eng::ClipHandle ChooseClip, SlideClip;
  eng::Ref<ScrollingTexture> mov1, mov2;

  void ShowInfo(int num);
  void NullInfo();
  // A tablet button was selected: a symptom icon shows its entry.
  void PressButton(int num, int type, eng::Selectable* button);
  void HighlightButton(int num);
  // The pointer has left icon num: the information area goes back to the selected icon's entry.
  void LeaveButton(int num);
  void ButtonSlide();
  // Russian names and descriptions for every entry when the language is Russian.
  void CheckLang();
  void CloseVideo();

  // The icons built today, in grid order (for tests and the scripted guard).
  const std::vector<eng::Ref<eng::Entity>>& icons() const { return icons_; }
  // What the information area shows: -1 for the header texts, otherwise the entry's index.
  int shownEntry() const { return shown_; }
  // The entry of the icon under the pointer (desktop only), or -1.
  int hoveredEntry() const { return hovered_; }

  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void buildGrid();
  void clearSelection();
  // The entry of the selected grid icon, or -1 when no icon is selected.
  int selectedEntry() const;

  std::vector<eng::Ref<eng::Entity>> icons_;
  int shown_ = -1;
  int hovered_ = -1;
  bool built_ = false;
};

class OnButton : public eng::Component,
                 public eng::PointerEnterHandler,
                 public eng::PointerExitHandler,
                 public eng::SelectHandler {
 public:
  enum class ButtonType { Symptom = 0, CancelVideo = 1, Licvid = 2, Skip = 3 };

  ButtonType button_type = ButtonType::Symptom;
  int Num = 0;                    // entry index, for icons
  bool itsMissionButton = false;  // belongs to the mission panel: does not look for the tablet
  eng::Ref<ScrollingTexture> scroll_lickv, scroll_save;
  eng::Ref<TAB> rootscript;

  void onStart() override;
  void onPointerEnter(const eng::PointerEvent& e) override;
  void onPointerExit(const eng::PointerEvent& e) override;
  void onSelect() override;
  void onDeselect() override {}
};

class SymptomBlock : public eng::Component {
 public:
  eng::Ref<eng::Image> image;
  std::shared_ptr<const eng::Sprite> sprite;
  int num = 0;

  void onStart() override;
};

// Registers the grid icon template (a framed button with the icon image, SymptomBlock and OnButton).
void registerTabTemplates(eng::Runtime& rt);

}  // namespace gw
