#include "modelling/superposition_store.h"

#include <gtest/gtest.h>

#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

class SuperpositionStoreTest : public test::StateTest {};

// The empty model start-up and New leave takes no place, nor does an empty
// parked model while the user browses; the read still has its turn.
TEST_F(SuperpositionStoreTest, AnEmptyModelTakesNoPlace) {
  EXPECT_EQ(SuperposeSwitch, -1);
  EXPECT_EQ(CurrentSoundingPass, kTrue);
  for (int16_t browsing : {0, 1}) {
    SCOPED_TRACE(browsing);
    SuperposeExtra = browsing;
    SuperposedSlotTaken = 0;
    StoreHeldModel();
    EXPECT_EQ(SuperposedCount, 0);
    EXPECT_EQ(SuperposedShown, 0);
    EXPECT_EQ(SuperposedSlotTaken, 1);
    EXPECT_EQ(SuperposeExtra, 0);
    EXPECT_TRUE(SuperposedModels[1][1][1].empty());
    EXPECT_TRUE(NotStoredTitles.isEmpty());
  }
}

// A full store keeps its twenty models: the 21st and 22nd reads replace none
// of them, and the models they could not store are noted by their titles.
TEST_F(SuperpositionStoreTest, AtTwentyNothingIsReplaced) {
  for (int n = 1; n <= 22; ++n) {
    LayerModel[1][kLayerRho] = static_cast<float>(n);
    LayerModel[1][kLayerThickness] = 2.0f;
    LayerModel[1][kLayerDepth] = 7.0f;
    LayerCount = 2;
    HeldModelTitle = QStringLiteral("F%1.TM3").arg(n);
    StoreHeldModel();
  }
  EXPECT_EQ(SuperposedCount, 20);
  EXPECT_EQ(SuperposedShown, 20);
  EXPECT_EQ(SuperposedSlotTaken, 1);
  EXPECT_TRUE(SuperpositionStoreFull());
  EXPECT_DOUBLE_EQ(SuperposedModels[19][1][1], 19.0);
  EXPECT_DOUBLE_EQ(SuperposedModels[20][1][1], 20.0);
  EXPECT_EQ(SuperposedTitles[20], QStringLiteral("F20.TM3"));
  EXPECT_EQ(NotStoredTitles, (QStringList{QStringLiteral("F21.TM3"), QStringLiteral("F22.TM3")}));
  // An empty model is nothing lost.
  EmptyLayerModel();
  StoreHeldModel();
  EXPECT_EQ(NotStoredTitles.size(), 2);
  EXPECT_EQ(SuperposedModels[20][1][1].kind(), vb::Cell::Kind::Double);
  EXPECT_TRUE(SuperposedModels[21][1][1].empty());

  // Copying back overwrites resistivity and thickness, never the depths.
  EmptyLayerModel();
  LayerModel[1][kLayerDepth] = 3.0f;
  CopySlotToModel(19);
  EXPECT_DOUBLE_EQ(LayerModel[1][kLayerRho], 19.0);
  EXPECT_DOUBLE_EQ(LayerModel[1][kLayerThickness], 2.0);
  EXPECT_FLOAT_EQ(LayerModel[1][kLayerDepth], 3.0f);
  EXPECT_EQ(LayerCount, 2);
}

// A read while the user browses stores the sounding's own model, parked
// after the stored ones, not the stored copy shown, and ends the browsing.
TEST_F(SuperpositionStoreTest, AReadWhileBrowsingStoresTheParkedModel) {
  SuperposedCount = 3;
  SuperposedShown = 1;
  SuperposeExtra = 1;
  SuperposedModels[4][1][1] = 44.0;
  SuperposedLayerCounts[4] = 2;
  SuperposedTitles[4] = QStringLiteral("PARKED.TM3");
  HeldModelTitle = QStringLiteral("SHOWN.TM3");
  LayerModel[1][kLayerRho] = 22.0;  // the stored slot 2 shown
  LayerCount = 2;
  StoreHeldModel();
  EXPECT_EQ(SuperposedCount, 4);
  EXPECT_EQ(SuperposedShown, 4);
  EXPECT_EQ(SuperposeExtra, 0);
  EXPECT_DOUBLE_EQ(SuperposedModels[4][1][1], 44.0);
  EXPECT_EQ(SuperposedTitles[4], QStringLiteral("PARKED.TM3"));
}

}  // namespace
}  // namespace tellumo
