// Headers that nearly every file of the game and engine includes, parsed once per library instead of
// once per file (parsing them was most of each file's compile time).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/core.h"
