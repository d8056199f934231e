// The interface's sounds: the day's introduction (its opening, each page, its end) and the tablet's
// choose and hover clicks, synthesiser presets registered when the program starts.
#pragma once

namespace gw::uisound {

inline constexpr const char* kPopupOpen = "ui_popup_open";
inline constexpr const char* kPopupPage = "ui_popup_page";
inline constexpr const char* kPopupEnd = "ui_popup_end";
inline constexpr const char* kTabletChoose = "ui_tablet_choose";
inline constexpr const char* kTabletSlide = "ui_tablet_slide";

}  // namespace gw::uisound
