/*
 * Finds the user's language from SDL's first preferred locale, then from the locale environment
 * variables, and tells whether the build is for Android.
 */
#include "engine/platform/system_info.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace eng {

namespace {
// "ru_RU.UTF-8" -> "ru"
std::string languageOf(const char* locale) {
  std::string code;
  for (const char* c = locale; c && *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  // "C" and "POSIX" name no language; the empty result lets systemLanguage() try its next source.
  return code == "c" || code == "posix" ? std::string() : code;
}
}  // namespace

std::string systemLanguage() {
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = languageOf(locales[0].language);
    SDL_free(locales);
  }
  // The first variable that yields a language wins.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (code.empty()) code = languageOf(std::getenv(var));
  return code.empty() ? "en" : code;
}

bool isPhonePlatform() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

}  // namespace eng
