// The texts of the game's own panels (pause menu, settings, popups, tablet buttons) in English and
// Russian.
#pragma once

#include <string>

#include "checkpoint/shift_links.h"

namespace gw {

// The pairs below point at string literals, which live for the whole run, so a pair owns nothing
// and the pointer returned by in stays valid.
struct TextPair {
  const char* en;
  const char* ru;

  // Any language other than Russian gets the English text.
  const char* in(LocalizationLanguage lang) const { return lang == LocalizationLanguage::Russian ? ru : en; }
};

namespace texts {
// Being inline constexpr, each pair is one object shared by every file that includes this header,
// so its address can be taken, as buildPopupPanel does for its headers.
inline constexpr TextPair kPauseTitle{"Paused", "Пауза"};
inline constexpr TextPair kResume{"Resume", "Продолжить"};
inline constexpr TextPair kSettings{"Settings", "Настройки"};
inline constexpr TextPair kExitToMenu{"Exit to menu", "Выйти в меню"};
inline constexpr TextPair kBack{"Back", "Назад"};
inline constexpr TextPair kSensitivity{"Look sensitivity", "Чувствительность обзора"};
inline constexpr TextPair kMasterVolume{"Master volume", "Общая громкость"};
inline constexpr TextPair kEffectsVolume{"Effects volume", "Громкость эффектов"};
inline constexpr TextPair kVoiceVolume{"Voice volume", "Громкость голосов"};
inline constexpr TextPair kFieldOfView{"Field of view", "Поле зрения"};
inline constexpr TextPair kInvertLook{"Invert look", "Инвертировать обзор"};
inline constexpr TextPair kSubtitleSize{"Subtitle size", "Размер субтитров"};
inline constexpr TextPair kFullscreen{"Fullscreen", "Полный экран"};
inline constexpr TextPair kVSync{"Vertical sync", "Вертикальная синхронизация"};
inline constexpr TextPair kRenderScale{"3D resolution", "Разрешение 3D"};
// Shown words only: renderScaleAtStep returns the fixed strings "auto" and "off" whatever the
// language.
inline constexpr TextPair kRenderScaleAuto{"auto", "авто"};
inline constexpr TextPair kRenderScaleFull{"full", "полное"};
// Popup picks among these three headers by position: 0 tool, 1 symptom, 2 forbidden item. The
// order is set in buildPopupPanel.
inline constexpr TextPair kNewTool{"New tool", "Новый инструмент"};
inline constexpr TextPair kNewSymptom{"New symptom", "Новый симптом"};
inline constexpr TextPair kNewForbidden{"New forbidden item", "Новый запрещённый объект"};
inline constexpr TextPair kContinue{"Continue", "Продолжить"};
inline constexpr TextPair kLiquidate{"Liquidate", "Ликвидировать"};
inline constexpr TextPair kLetThrough{"Let through", "Пропустить"};
inline constexpr TextPair kCloseVideo{"Close", "Закрыть"};
inline constexpr TextPair kLoading{"Loading...", "Загрузка..."};
}  // namespace texts

}  // namespace gw
