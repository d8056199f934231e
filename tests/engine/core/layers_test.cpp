/*
 * Loads layer names from JSON text and checks which number keys are accepted, and that a refused
 * load changes nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

// A layer key is the whole decimal number of a layer, nothing more.
TEST(Layers, KeysMustBeWholeLayerNumbers) {
  eng::Layers layers;
  ASSERT_TRUE(layers.loadJson(R"({"9": "Visitor", "31": "Last"})", "layers.json"));
  EXPECT_EQ(layers.index("Visitor"), 9);
  EXPECT_EQ(layers.index("Last"), 31);
  // Covers trailing letters, spaces, signs, one past the top layer 31, a number too large for 32
  // bits and an empty key.
  for (const char* key : {"15abc", " 15", "+15", "15 ", "32", "-1", "99999999999", ""}) {
    SCOPED_TRACE(key);
    eng::log().startCapture();
    EXPECT_FALSE(layers.loadJson(std::string(R"({")") + key + R"(": "Broken"})", "layers.json"));
    eng::log().stopCapture();
    EXPECT_TRUE(eng::log().contains("layers.json"));
    EXPECT_EQ(layers.index("Broken"), -1);
    EXPECT_EQ(layers.index("Visitor"), 9) << "a refused file leaves the names as they were";
  }
}
