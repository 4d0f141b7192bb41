// Every depth the program derives is the sum of the thicknesses above it as
// the model holds them, never a depth rounded on its own, and every altitude
// is the ground altitude less that depth: on each road that makes a model
// (an edit, a fit with fixed thicknesses, the automatic model, a fit, a
// stored model browsed to), and in the layer table, the report, the export,
// the saved file and the slices cut from it.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "mainwindow/main_controls_state.h"
#include "mainwindow/program_state.h"
#include "mainwindow/ui_hooks.h"
#include "modelling/forward_computation.h"
#include "modelling/layer_table.h"
#include "modelling/model_window_commands.h"
#include "modelling/model_window_state.h"
#include "modelling/modelling_state.h"
#include "modelling/superposition.h"
#include "modelling/superposition_store.h"
#include "platform/language.h"
#include "platform/page_document.h"
#include "platform/text_file.h"
#include "printing/print_services.h"
#include "printing/print_state.h"
#include "printing/spreadsheet_export.h"
#include "profiles/horizontal_slices.h"
#include "sounding/open_save.h"
#include "sounding/sounding_file.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"
#include "support/saving_fixture.h"

namespace tellumo {
namespace {

struct Layer {
  double rho, thickness, depth;
};

class DepthSums : public test::SavingTest {
 protected:
  void SetUp() override {
    SavingTest::SetUp();
    Restart();
  }
  void TearDown() override {
    ModelWindowLoader = nullptr;
    ModelWindowUi() = ModelWindowHooks();
    ResetModelWindowState();
    SavingTest::TearDown();
  }

  // The program started again, its model window shown as a file opens.
  void Restart() {
    StartProgram();
    test::DefaultPlotAxes();
    ModelWindowLoader = LoadModelWindow;
    Ui().showModelWindow = [] { ShowModelWindow(); };
    Ui().unloadModelWindow = [] { UnloadModelWindow(); };
  }

  // A sounding file of 25 Schlumberger points on the curve of 60 ohm.m, 3 m
  // thick, over 15 ohm.m, 12 m thick, over 300 ohm.m, holding `layers` as its
  // model (their depths as given), opened as the user opens it.
  void Open(const char* name, std::initializer_list<Layer> layers, const char* z) {
    Write(name, layers, z);
    Restart();
    ASSERT_TRUE(OpenSoundingFileAt(folder + name));
  }

  void Write(const char* name, std::initializer_list<Layer> layers, const char* z) {
    Restart();
    EmptyLayerModel();
    LayerModel[1][kLayerRho] = 60.0;
    LayerModel[1][kLayerThickness] = 3.0;
    LayerModel[2][kLayerRho] = 15.0;
    LayerModel[2][kLayerThickness] = 12.0;
    LayerModel[3][kLayerRho] = 300.0;
    UpdateLayerDepths();
    ASSERT_TRUE(test::FieldPointsOnTheModelsCurve());
    EmptyLayerModel();
    int j = 0;
    for (const Layer& l : layers) {
      ++j;
      LayerModel[j][kLayerRho] = l.rho;
      LayerModel[j][kLayerThickness] = l.thickness;
      LayerModel[j][kLayerDepth] = l.depth;
    }
    SoundingX = "100";
    SoundingY = "200";
    SoundingZ = QString::fromLatin1(z);
    WriteFileBytes(folder + name, SoundingFileV5Bytes());
  }

  static void Select(int row, int col) {
    Grid1.setRow(row);
    Grid1.setCol(col);
  }
  static void TypeInto(int row, int col, const char* keys) {
    Select(row, col);
    Grid1_Click();
    for (const char* k = keys; *k; ++k) {
      int16_t code = *k == '.' ? 190 : *k;
      Grid1_KeyDown(code, 0);
    }
  }
  static void Fix(int row, int col) {
    Select(row, col);
    Grid1_DblClick();
  }

  // The depths and altitudes of the model as every road shows them; the
  // saved file's own, opened again, are returned.
  std::vector<double> ExpectSums(const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_GE(LayerCount, 2);
    std::vector<double> sums(static_cast<size_t>(LayerCount) + 1, 0.0);
    double sum = 0.0;
    for (int i = 1; i <= LayerCount; ++i) {
      sums[static_cast<size_t>(i)] = sum;
      EXPECT_EQ(LayerModel[i][kLayerDepth].value(), sum) << "layer " << i << " in the model";
      sum += LayerModel[i][kLayerThickness].value();
    }
    const bool withZ = GroundAltitude().has_value();
    auto shown = [](double v) { return FormatGridNumber(vb::Cell(v)); };
    auto altitude = [](double depth) { return *AltitudeAtDepth(depth); };

    // The layer table.
    for (int i = 2; i <= LayerCount; ++i) {
      const double d = sums[static_cast<size_t>(i)];
      EXPECT_EQ(Grid1.TextMatrix(i, 2), shown(d) + "  ") << "layer " << i << " in the table";
      if (withZ) EXPECT_EQ(Grid1.TextMatrix(i, 3), shown(altitude(d)) + "  ") << "layer " << i;
    }

    // The report's model table (page 1, whose only table it is).
    display_print();
    QStringList cells;
    for (const PageOp& op : ReportPreview().Page(1).ops)
      if (op.kind == PageOp::Kind::Text && op.clipped) cells << op.text;
    for (int i = 2; i <= LayerCount; ++i) {
      const double d = sums[static_cast<size_t>(i)];
      EXPECT_TRUE(cells.contains(shown(d))) << "layer " << i << " in the report: " << cells.join('|').toStdString();
      if (withZ) EXPECT_TRUE(cells.contains(shown(altitude(d)))) << "layer " << i << "'s altitude in the report";
    }

    // The export: each model line holds the resistivity and the thickness held.
    dialogs.choose(folder + "depths.TXL");
    xlsave_Click();
    const QList<QByteArray> lines = ReadFileBytes(folder + "depths.TXL").split('\n');
    for (int i = 1; i <= LayerCount; ++i) {
      const QStringList f = QString::fromLatin1(lines.value(PointCount + i)).split(' ', Qt::SkipEmptyParts);
      EXPECT_EQ(f.value(1), LayerModel[i][kLayerThickness].str().trimmed()) << "layer " << i << " in the export";
    }

    // The saved file, opened again, and the depth slices cut from it.
    FileTitle = "depths.TM3";
    ModeWord = "FICHIER";
    QString target = folder + "depths.TM3";
    EXPECT_TRUE(SaveSoundingFile(target));
    const int layers = LayerCount;
    Restart();
    EXPECT_TRUE(OpenSoundingFileAt(folder + "depths.TM3"));
    EXPECT_EQ(LayerCount, layers);
    std::vector<double> reopened(sums.size(), 0.0);
    for (int i = 2; i <= std::min<int>(layers, LayerCount); ++i) {
      const double d = sums[static_cast<size_t>(i)];
      reopened[static_cast<size_t>(i)] = LayerModel[i][kLayerDepth].value();
      EXPECT_NEAR(reopened[static_cast<size_t>(i)], d, 1e-12 * d) << "layer " << i << " in the file";
      EXPECT_EQ(Grid1.TextMatrix(i, 2), shown(d) + "  ") << "layer " << i << " reopened";
      if (withZ) EXPECT_EQ(Grid1.TextMatrix(i, 3), shown(altitude(d)) + "  ") << "layer " << i << " reopened";
      const QByteArray slice = SliceFileBytes({folder + "depths.TM3"}, kDepthByLayer, 0, i);
      // The slices read the file's fields as singles.
      EXPECT_FLOAT_EQ(slice.mid(slice.lastIndexOf(',') + 1).trimmed().toFloat(), static_cast<float>(d))
          << "layer " << i << " in the slice: " << slice.toStdString();
    }
    return reopened;
  }
};

// The model of the report: 85 ohm.m, 2.5 m over 18 ohm.m, 14 m over 240
// ohm.m, the second resistivity typed again as 25 and computed. The table
// rounds its values (14 stays 14, 2.5 stays 2.5); the half-space starts at
// 16.5 m, not at 16.
TEST_F(DepthSums, AnEditedModel) {
  Open("edited.TM3", {{85, 2.5, 0}, {18, 14, 2.5}, {240, 0, 16.5}}, "152.5");
  TypeInto(2, 0, "25");
  Calcul_Button_Click();
  ASSERT_EQ(LayerCount, 3);
  EXPECT_EQ(LayerModel[2][kLayerRho].value(), 25.0);
  EXPECT_EQ(LayerModel[3][kLayerDepth].value(), 16.5);
  EXPECT_EQ(LayerAltitudes[3], 136.0);
  EXPECT_EQ(Grid1.TextMatrix(3, 3), " 136  ");
  ExpectSums("edited");
}

// Thicknesses of 1.55 and 3.456 m, both fixed, then Fitting: the fixed
// thicknesses stay as typed and the depths are their sums, 1.55 and 5.006,
// in the file too (155 and 500.6), where they were 1.6 and 5.1. The file's
// own depths (rounded as an older program wrote them) stay until the fit.
TEST_F(DepthSums, FixedThicknessesThenFitted) {
  Open("fixed.TM3", {{60, 1.55, 0}, {15, 3.456, 1.6}, {300, 0, 5.1}}, "");
  EXPECT_EQ(LayerModel[3][kLayerDepth].value(), 5.1) << "as the file states it";
  Fix(1, 1);
  Fix(2, 1);
  Ajuste_Button_Click();
  ASSERT_EQ(LayerCount, 3);
  EXPECT_EQ(LayerModel[1][kLayerThickness].value(), 1.55);
  EXPECT_EQ(LayerModel[2][kLayerThickness].value(), 3.456);
  EXPECT_EQ(LayerModel[2][kLayerDepth].value(), 1.55);
  EXPECT_EQ(LayerModel[3][kLayerDepth].value(), 1.55 + 3.456);
  EXPECT_EQ(Grid1.TextMatrix(3, 2), " 5.006  ");
  ExpectSums("fixed, then fitted");
  // The count, 25 points, then the layer lines.
  const QList<QByteArray> lines = ReadFileBytes(folder + "depths.TM3").split('\n');
  EXPECT_TRUE(lines.value(26).endsWith(",155,0\r")) << lines.value(26).toStdString();
  EXPECT_TRUE(lines.value(27).endsWith(",345.6,155\r")) << lines.value(27).toStdString();
  EXPECT_TRUE(lines.value(28).endsWith(",0,500.6\r")) << lines.value(28).toStdString();
}

// Z 612.4 less a depth of 0.95: 611.45, which the tenths round to 611.4 on
// the fit's road and in the file opened again alike (the file's depth read
// as a single gave 611.5).
TEST_F(DepthSums, AnAltitudeIsTheSameAfterTheFitAndReopened) {
  Open("altitude.TM3", {{60, 0.95, 0}, {15, 12, 0.95}, {300, 0, 12.95}}, "612.4");
  Fix(1, 1);
  Ajuste_Button_Click();
  ASSERT_GE(LayerCount, 2);
  EXPECT_EQ(LayerAltitudes[2], 611.4);
  EXPECT_EQ(Grid1.TextMatrix(2, 3), " 611.4  ");
  ExpectSums("fitted");
  EXPECT_EQ(LayerAltitudes[2], 611.4) << "reopened";
}

TEST_F(DepthSums, TheAutomaticModel) {
  Open("automatic.TM3", {}, "300");
  boxes.answer(MsgAnswer::Yes);  // "Automatic model creation ?"
  Ajuste_Button_Click();
  ExpectSums("automatic, then fitted");
}

TEST_F(DepthSums, AFittedModel) {
  Open("fitted.TM3", {{100, 2, 0}, {10, 20, 2}, {100, 0, 22}}, "300");
  Ajuste_Button_Click();
  ExpectSums("fitted");
}

// A file's model stored when the next file was read, browsed to: shown as
// the store holds it, its depths the sums of its thicknesses.
TEST_F(DepthSums, AStoredModelBrowsedTo) {
  Write("second.TM3", {{100, 2, 0}, {10, 0, 2}}, "250");
  Open("first.TM3", {{60, 1.55, 0}, {15, 3.456, 1.6}, {300, 0, 5.1}}, "250");
  SetSuperposeSwitch(1);
  ASSERT_TRUE(OpenSoundingFileAt(folder + "second.TM3"));  // the first file's model goes to the store
  // Only it: the empty model before the first file took no place.
  EXPECT_EQ(SuperposedCount, 1);
  FreshSoundingFlag = kFalse;
  lastone_Click();
  EXPECT_EQ(boxes.beeps, 0);
  ASSERT_EQ(LayerModel[1][kLayerRho].value(), 60.0) << "the first file's model";
  ASSERT_EQ(LayerCount, 3);
  EXPECT_EQ(LayerModel[3][kLayerDepth].value(), 1.55 + 3.456);
  // The export writes the model shown first, as the report draws it.
  ExpectSums("browsed");
}

// A Z read as a number that no altitude can be taken from (10^12 m or more
// either way) is no ground altitude, as "abc" is: the layer table shows no
// altitude (none left from the Z before), the report prints the table without
// its altitude column, both whether the file held the Z or the user typed it
// and computed; the model window names the box when it computes. A Z just
// inside the limit gives the altitudes of its depths in the table and the
// report alike.
TEST_F(DepthSums, AGroundAltitudeTheProgramCannotUseIsNone) {
  const std::string nines(255, '9');
  const struct {
    std::string z;
    const char* altitude2;  // nullptr: none
  } cases[] = {
      {"1E12", nullptr},
      {"-1,5E12", nullptr},
      {nines, nullptr},
      {"999999999999", " 999999999996"},
  };
  const QString withAltitudes = "Resistivity     Thickness      Depth        Altitude";
  const QString withoutAltitudes = "Resistivity     Thickness      Depth";
  for (const auto& c : cases) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(c.z.substr(0, 16) + (typed ? ", typed in the box and computed" : ", opened"));
      Open("z.TM3", {{60, 3, 0}, {15, 12, 3}, {300, 0, 15}}, typed ? "312" : c.z.c_str());
      boxes.boxes.clear();
      if (typed) {
        ASSERT_EQ(Grid1.TextMatrix(2, 3), " 309  ");
        SoundingTextBoxEdited(Z_Texte3, QString::fromStdString(c.z));
        if (!c.altitude2) boxes.answer(MsgAnswer::OK);
        Calcul_Button_Click();
      }
      for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Grid1.TextMatrix(i, 3), i == 2 && c.altitude2 ? QString::fromLatin1(c.altitude2) + "  "
                                          : c.altitude2           ? Grid1.TextMatrix(i, 3)
                                                                  : QString())
            << "layer " << i;
      display_print();
      QStringList texts;
      for (const PageOp& op : ReportPreview().Page(1).ops)
        if (op.kind == PageOp::Kind::Text) texts << op.text;
      EXPECT_EQ(texts.contains(withAltitudes), c.altitude2 != nullptr);
      EXPECT_EQ(texts.contains(withoutAltitudes), c.altitude2 == nullptr);
      if (c.altitude2) EXPECT_TRUE(texts.contains(QString::fromLatin1(c.altitude2))) << "in the report";
      // Named where the user computed it; the opened file's Z is shown in
      // its box, as "abc" is.
      const bool named = typed && !c.altitude2;
      ASSERT_EQ(boxes.boxes.size(), named ? 1u : 0u);
      if (named)
        EXPECT_EQ(boxes.boxes[0].text, "The box Z holds " + ShortQuote(QString::fromStdString(c.z)) +
                                           ", which is no altitude the program can use (it must lie between -1E+12 "
                                           "and 1E+12 m): the layers are shown without altitudes.");
    }
  }
}

}  // namespace
}  // namespace tellumo
