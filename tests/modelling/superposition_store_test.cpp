#include "modelling/superposition_store.h"

#include <gtest/gtest.h>

#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

class SuperpositionStoreTest : public test::StateTest {};

TEST_F(SuperpositionStoreTest, FirstStoreAfterStartUpKeepsAnEmptyModel) {
  EXPECT_EQ(SuperposeSwitch, -1);
  EXPECT_EQ(CurrentSoundingPass, kTrue);
  StoreHeldModel();
  EXPECT_EQ(SuperposedCount, 1);
  EXPECT_EQ(SuperposedShown, 1);
  EXPECT_EQ(SuperposedSlotTaken, 1);
  EXPECT_EQ(SuperposedLayerCounts[1], 0);
  EXPECT_EQ(SuperposedModels[1][1][1].value(), 0.0);
}

// A full store keeps its twenty models: the 21st read replaces none of them.
TEST_F(SuperpositionStoreTest, AtTwentyNothingIsReplaced) {
  for (int n = 1; n <= 21; ++n) {
    LayerModel[1][kLayerRho] = static_cast<float>(n);
    LayerModel[1][kLayerThickness] = 2.0f;
    LayerModel[1][kLayerDepth] = 7.0f;
    LayerCount = 2;
    StoreHeldModel();
  }
  EXPECT_EQ(SuperposedCount, 20);
  EXPECT_EQ(SuperposedShown, 20);
  EXPECT_EQ(SuperposedSlotTaken, 1);
  EXPECT_TRUE(SuperpositionStoreFull());
  EXPECT_DOUBLE_EQ(SuperposedModels[19][1][1], 19.0);
  EXPECT_DOUBLE_EQ(SuperposedModels[20][1][1], 20.0);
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
  LayerModel[1][kLayerRho] = 22.0;  // the stored slot 2 shown
  LayerCount = 2;
  StoreHeldModel();
  EXPECT_EQ(SuperposedCount, 4);
  EXPECT_EQ(SuperposedShown, 4);
  EXPECT_EQ(SuperposeExtra, 0);
  EXPECT_DOUBLE_EQ(SuperposedModels[4][1][1], 44.0);
}

}  // namespace
}  // namespace tellumo
