// Builders of the game's panels, each hidden until the game interface opens it. The scene places
// them on its interface canvas and wires them to the UIManager (scenes/game/interface.cpp).
#pragma once

#include <vector>

#include "checkpoint/shift_links.h"
#include "engine/core/runtime.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/selectable.h"
#include "player/tool_table.h"
#include "ui/symptom_table.h"

namespace gw {

class TAB;
class Popup;
class UIManager;

struct TabletPanel {
  eng::Entity* root = nullptr;  // TabMenu, tagged "TAB"
  TAB* tab = nullptr;
  eng::Button* liquidate = nullptr;  // the verdict button that sends the visitor to liquidation
  eng::Button* letThrough = nullptr;
};

// The tablet with its entries; screen is the render texture the visitor cameras draw into.
TabletPanel buildTablet(eng::Runtime& rt, eng::Entity& canvas, std::vector<Symptomps> entries,
                        eng::RenderTexturePtr screen, LocalizationLanguage lang);

struct PauseMenu {
  eng::Entity* root = nullptr;
  eng::Button* resume = nullptr;
  eng::Button* settings = nullptr;
  eng::Button* exit = nullptr;
};

// The pause menu: resume, settings (over the same canvas), exit to the main menu.
PauseMenu buildPauseMenu(eng::Runtime& rt, eng::Entity& canvas, UIManager& ui, LocalizationLanguage lang);

struct PopupPanel {
  eng::Entity* root = nullptr;   // ShowPanel and UIManager.PopupShowObj
  eng::Entity* frame = nullptr;  // the framed area that holds the headers and pages
  Popup* popup = nullptr;
  eng::Button* resume = nullptr;
};

// The start-of-day popup panel with its headers, symptom pages and resume button.
PopupPanel buildPopupPanel(eng::Runtime& rt, eng::Entity& canvas, eng::Entity& owner, LocalizationLanguage lang);

// The pages of a tool's introduction in the popup panel, hidden until the popup shows them: the
// tool's name, its picture (icon, as in the tool display), what it is for, and how it is used with
// keyboard and mouse or, when phone, on a phone.
std::vector<eng::Ref<eng::Entity>> buildToolPages(eng::Runtime& rt, const PopupPanel& panel, const ToolIntro& intro,
                                                  const eng::UiTexture& icon, LocalizationLanguage lang, bool phone);

// The crosshair in the middle of the screen.
eng::Entity& buildCrosshair(eng::Runtime& rt, eng::Entity& canvas);

}  // namespace gw
