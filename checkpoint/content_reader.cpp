/*
 * Turns JSON text into checked values whose faults name the file and field. parseContent builds
 * the document while PathTracker follows the parser, since no ContentNode exists yet to know the
 * path. Loaders then walk the document through ContentNode, where at() and elements() extend the
 * path at each step and the typed accessors check the kind before converting. Each fault leaves as
 * a ContentError worded by contentMessage.
 */
#include "checkpoint/content_reader.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>

namespace gw {

std::string contentMessage(std::string_view file, std::string_view path, std::string_view problem) {
  std::string out(file);
  if (!path.empty()) out.append(": ").append(path);
  return out.append(": ").append(problem);
}

namespace {

// Follows the parser through the document so a fault found while reading a value (a number beyond
// a double's range) can name the field it belongs to.
class PathTracker {
 public:
  // Keeps one frame for each open object or array. In an array the index moves on only after an
  // element is complete, so when the parser throws inside a value, the frames still point at that
  // value.
  bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        frames_.push_back({event == E::array_start, 0, {}});
        break;
      case E::key:
        if (!frames_.empty()) frames_.back().key = parsed.get<std::string>();
        break;
      case E::object_end:
      case E::array_end:
        if (!frames_.empty()) frames_.pop_back();
        // The container just closed was itself a value of its parent, so a parent array moves on
        // to its next element.
        next();
        break;
      case E::value:
        next();
        break;
    }
    (void)depth;
    // Returning false would make the parser drop the value from the document.
    return true;
  }

  // The path of the value being read, as ContentNode writes paths ("ListHuman[2].dayList").
  std::string path() const {
    // Frames holding key "ListHuman", index 2 and key "dayList" give "ListHuman[2].dayList". An
    // object whose first key has not been read yet adds nothing.
    std::string out;
    for (const Frame& f : frames_) {
      if (f.array)
        out += "[" + std::to_string(f.index) + "]";
      else if (!f.key.empty())
        out += (out.empty() ? "" : ".") + f.key;
    }
    return out;
  }

 private:
  struct Frame {
    bool array;
    size_t index;
    std::string key;
  };
  void next() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
};

}  // namespace

nlohmann::json parseContent(std::string_view text, std::string_view file) {
  PathTracker tracker;
  try {
    // The parser stores its callback by value; without std::ref a copy would collect the frames
    // and tracker.path() would be empty in the handler below. parse_error derives from exception,
    // so its handler has to come first.
    return nlohmann::json::parse(text, std::ref(tracker));
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message already carries the line and column of the fault.
    throw ContentError(contentMessage(file, "", std::string("not valid JSON: ") + e.what()));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double, or nesting the parser cannot hold.
    throw ContentError(contentMessage(file, tracker.path(), std::string("cannot be read: ") + e.what()));
  }
}

// Only the address of value is kept, so the parsed document must outlive every node made from it.
ContentNode::ContentNode(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

void ContentNode::fail(std::string_view problem) const { throw ContentError(contentMessage(file_, path_, problem)); }

void ContentNode::requireObject(std::initializer_list<std::string_view> allowed) const {
  if (!value_->is_object()) fail("must be an object");
  // The fault is raised on a node for the offending member, so the message names that member and
  // not the object around it.
  for (const auto& [key, value] : value_->items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      ContentNode(value, file_, path_.empty() ? key : path_ + "." + key).fail("unknown field");
}

bool ContentNode::has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

ContentNode ContentNode::at(std::string_view key) const {
  if (!value_->is_object()) fail("must be an object");
  std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  auto it = value_->find(key);
  // This node borrows the parent's value only to carry the missing member's path into the message.
  if (it == value_->end()) ContentNode(*value_, file_, path).fail("missing");
  return ContentNode(*it, file_, std::move(path));
}

std::vector<ContentNode> ContentNode::elements() const {
  if (!value_->is_array()) fail("must be a list");
  std::vector<ContentNode> out;
  out.reserve(value_->size());
  for (size_t i = 0; i < value_->size(); ++i)
    out.emplace_back((*value_)[i], file_, path_ + "[" + std::to_string(i) + "]");
  return out;
}

std::string ContentNode::text() const {
  if (!value_->is_string()) fail("must be a text");
  return value_->get<std::string>();
}

bool ContentNode::flag() const {
  if (!value_->is_boolean()) fail("must be true or false");
  return value_->get<bool>();
}

int ContentNode::integer() const {
  if (!value_->is_number_integer()) fail("must be a whole number");
  // Values above the signed 64-bit maximum must be caught before the conversion below:
  // 18446744073709551615 would turn into -1 and pass the 32-bit check.
  if (value_->is_number_unsigned() && value_->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    fail("is out of the 32-bit range");
  const auto v = value_->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    fail("is out of the 32-bit range");
  return static_cast<int>(v);
}

double ContentNode::number(double lo, double hi) const {
  if (!value_->is_number()) fail("must be a number");
  const double v = value_->get<double>();
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  // Both bounds are allowed.
  if (!(v >= lo && v <= hi)) {
    std::ostringstream range;
    range << "must be a number from " << lo << " to " << hi;
    fail(range.str());
  }
  return v;
}

std::string ContentNode::textOr(std::string_view key, std::string fallback) const {
  // The fallback covers an absent key only; a member that is present with the wrong kind, null
  // included, is still a fault.
  return has(key) ? at(key).text() : fallback;
}

bool ContentNode::flagOr(std::string_view key, bool fallback) const { return has(key) ? at(key).flag() : fallback; }

int ContentNode::integerOr(std::string_view key, int fallback) const { return has(key) ? at(key).integer() : fallback; }

}  // namespace gw
