// A file chosen in a save dialog that could not be written, on each road
// that writes through the dialog: the message names the file and why, the
// dialog the road shows again proposes the name alone (not in the folder
// that failed), the dialogs are told to forget the choice, and the working
// folder moves only to a folder a file was written in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

#include "mainwindow/menu_commands.h"
#include "mainwindow/program_state.h"
#include "modelling/modelling_state.h"
#include "platform/common_dialog.h"
#include "platform/language.h"
#include "printing/spreadsheet_export.h"
#include "sounding/open_save.h"
#include "sounding/sounding_record.h"
#include "support/saving_fixture.h"

namespace tellumo {
namespace {

using FailedWritesTest = test::SavingTest;

struct Road {
  const char* name;
  const char* extension;
  // Puts the road where it shows its save dialog and runs it; the boxes and
  // dialogs are scripted before.
  std::function<void(const QString& folder)> prepare;
  std::function<void()> run;
  // The boxes the road shows before its dialog (answered No: choose a name).
  int questionsFirst;
};

TEST_F(FailedWritesTest, AFileNotWrittenIsNamedAndItsFolderForgotten) {
  const QString start = folder + "work/";
  ASSERT_TRUE(QDir().mkpath(start));
  {
    QFile plain(folder + "plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  }
  const QString written = folder + "written/";
  ASSERT_TRUE(QDir().mkpath(written));

  const Road roads[] = {
      {"the menu's Save of a new sounding", "TM3", [](const QString&) {}, [] { NRecord_Click(); }, 0},
      {"a converted sounding's Save, its name refused",
       "TM3",
       [](const QString& folder) {
         FilePath = folder + "site.TM3";
         FileTitle = "site.TM3";
         ModeWord = "NORMAL";
       },
       [] { SaveConvertedSounding(FilePath); },
       1},
      {"Save for XL", "TXL", [](const QString&) {}, [] { xlsave_Click(); }, 0},
  };
  const struct {
    QString chosen;  // typed in the dialog, without the extension the road gives it
    const char* classic;
    QString reason;
  } targets[] = {
      // sysfs takes no new file, whoever writes.
      {"/sys/x", "Write protected disk...", "writing is not allowed there"},
      // A file where a folder should be, refused to root too.
      {folder + "plain/x", "No such disk or directory...", folder + "plain is a file, not a folder"},
  };

  for (const Road& road : roads) {
    for (const auto& target : targets) {
      for (const bool thenWritten : {false, true}) {
        SCOPED_TRACE(testing::Message() << road.name << ", " << target.chosen.toStdString()
                                        << (thenWritten ? ", then written elsewhere" : ", then cancelled"));
        StartProgram();
        CurrentFolder = start;
        dialogs.requests.clear();
        dialogs.failedChoices = 0;
        boxes.boxes.clear();
        road.prepare(folder);
        const QString filePath = FilePath, fileTitle = FileTitle;
        const QString bad = target.chosen + "." + road.extension;
        const QString good = written + "y." + road.extension;

        for (int i = 0; i < road.questionsFirst; ++i) boxes.answer(MsgAnswer::No);
        dialogs.choose(target.chosen);
        boxes.answer(MsgAnswer::OK);  // the message
        boxes.answer(MsgAnswer::No);  // "Recording File <bad>": not again, another name
        if (thenWritten)
          dialogs.choose(good);
        else
          dialogs.cancel();
        road.run();

        const size_t boxesShown = static_cast<size_t>(road.questionsFirst) + 2;
        ASSERT_EQ(boxes.boxes.size(), boxesShown);
        const auto& message = boxes.boxes[static_cast<size_t>(road.questionsFirst)];
        EXPECT_EQ(message.text, QString::fromUtf8(target.classic) + LineBreak + "The file " + bad +
                                    " could not be written (" + target.reason + ").");
        EXPECT_EQ(boxes.boxes.back().text, "Recording File " + bad);
        // The dialog after the failure proposes the name alone: it opens where
        // the dialogs open, not in the folder that failed.
        ASSERT_EQ(dialogs.requests.size(), 2u);
        EXPECT_EQ(dialogs.requests[1].fileName, "x." + QString::fromLatin1(road.extension));
        EXPECT_EQ(dialogs.failedChoices, 1);
        EXPECT_FALSE(QFileInfo::exists(bad));
        if (thenWritten) {
          EXPECT_TRUE(QFileInfo::exists(good));
          EXPECT_EQ(CurrentFolder, written);
          QFile::remove(good);
        } else {
          EXPECT_EQ(CurrentFolder, start);
          // Nothing of the failed choice stays for the next time.
          EXPECT_EQ(FilePath, filePath);
          EXPECT_EQ(FileTitle, fileTitle);
          EXPECT_EQ(ExportPath, QString());
          EXPECT_EQ(ExportTitle, QString());
        }
      }
    }
  }
}

}  // namespace
}  // namespace tellumo
