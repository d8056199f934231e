#include "checkpoint/enum_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace gw {
namespace {

// Every table lists each value once, in order from 0 with no gap, under a unique name that reads
// back to the same value: a missing, doubled or misspelt row breaks one of these.
template <class E>
void expectCompleteTable() {
  SCOPED_TRACE(std::string(EnumTable<E>::kName));
  std::set<std::string_view> names;
  int expected = 0;
  for (const auto& e : enumEntries<E>()) {
    EXPECT_EQ(static_cast<int>(e.value), expected++) << e.name;
    EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name;
    EXPECT_EQ(enumFromName<E>(e.name), e.value);
    EXPECT_EQ(enumName(e.value), e.name);
  }
}

TEST(EnumNames, EveryTableIsCompleteAndReadsBothWays) {
  expectCompleteTable<HumanInfected>();
  expectCompleteTable<HumanSickType>();
  expectCompleteTable<HumanEventType>();
  expectCompleteTable<HumanStuffType>();
  expectCompleteTable<HumanNudeType>();
  expectCompleteTable<VehicleInfected>();
  expectCompleteTable<ManagerVehicleType>();
  expectCompleteTable<ManagerGameType>();
  expectCompleteTable<ManagerSubType>();
}

TEST(EnumNames, TableSizesMatchTheLastEnumerator) {
  EXPECT_EQ(enumEntries<HumanInfected>().size(), 9u);
  EXPECT_EQ(enumEntries<HumanSickType>().size(), 10u);
  EXPECT_EQ(enumEntries<HumanEventType>().size(), 9u);
  EXPECT_EQ(enumEntries<HumanStuffType>().size(), static_cast<size_t>(HumanStuffType::Clock) + 1);
  EXPECT_EQ(enumEntries<HumanNudeType>().size(), 8u);
  EXPECT_EQ(enumEntries<VehicleInfected>().size(), 6u);
  EXPECT_EQ(enumEntries<ManagerVehicleType>().size(), static_cast<size_t>(ManagerVehicleType::Reaper) + 1);
}

TEST(EnumNames, NamesAreExactAndUnknownOnesAreRefused) {
  // Prop names are the names of entities on the survivor, so their odd spellings are the real ones.
  EXPECT_EQ(enumFromName<HumanStuffType>("Backet"), HumanStuffType::Backet);
  EXPECT_EQ(enumFromName<HumanStuffType>("Bucket"), std::nullopt);
  EXPECT_EQ(enumFromName<HumanInfected>("bite"), std::nullopt);
  EXPECT_EQ(enumFromName<HumanInfected>(""), std::nullopt);
  EXPECT_EQ(enumName(static_cast<HumanInfected>(99)), "");
}

}  // namespace
}  // namespace gw
