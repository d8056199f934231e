// Reading game content from JSON with messages that name the file and the field at fault.
//
// A ContentNode is one value of a parsed file together with its path ("ListHuman[2].dayList[0]").
// Every accessor checks the value's kind and throws ContentError with "<file>: <path>: <problem>"
// when the content is wrong; a loader catches it once at the top and reports the message, so broken
// content is refused as a whole instead of being half applied.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "checkpoint/enum_names.h"

namespace gw {

// Broken content; what() is the full message for the log.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Formats the standard message for a fault in a content file.
std::string contentMessage(std::string_view file, std::string_view path, std::string_view problem);

// Parses a whole file; a syntax error becomes a ContentError naming the file, line and column.
nlohmann::json parseContent(std::string_view text, std::string_view file);

class ContentNode {
 public:
  ContentNode(const nlohmann::json& value, std::string file, std::string path = {});

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return *value_; }

  // Throws the fault of this field.
  [[noreturn]] void fail(std::string_view problem) const;

  // Requires an object whose keys are all among allowed (a misspelt key is a fault, not ignored).
  void requireObject(std::initializer_list<std::string_view> allowed) const;
  bool has(std::string_view key) const;
  // The member key; a fault if it is missing.
  ContentNode at(std::string_view key) const;
  // The elements of an array.
  std::vector<ContentNode> elements() const;

  std::string text() const;
  bool flag() const;
  int integer() const;
  // A number from lo to hi (a fault otherwise, so nothing beyond a float reaches the game).
  double number(double lo, double hi) const;
  // An enumerator written by its name.
  template <class E>
  E enumerator() const {
    if (!value_->is_string()) fail(std::string("must be a ") + std::string(EnumTable<E>::kName) + " name");
    const auto& name = value_->get_ref<const std::string&>();
    if (auto e = enumFromName<E>(name)) return *e;
    fail("unknown " + std::string(EnumTable<E>::kName) + " \"" + name + "\"");
  }

  // Optional members with the value used when the key is absent.
  std::string textOr(std::string_view key, std::string fallback) const;
  bool flagOr(std::string_view key, bool fallback) const;
  int integerOr(std::string_view key, int fallback) const;
  template <class E>
  E enumeratorOr(std::string_view key, E fallback) const {
    return has(key) ? at(key).enumerator<E>() : fallback;
  }

 private:
  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

}  // namespace gw
