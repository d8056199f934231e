// Questions about the machine the game runs on.
#pragma once

#include <string>

namespace eng {

// The user's preferred language as an ISO 639-1 code ("en", "ru", ...); "en" when unknown.
std::string systemLanguage();
// Whether this build runs on a phone (Android); desktop builds try phone mode with --mobile.
bool isPhonePlatform();

}  // namespace eng
