/*
 * Tests the command that saves the shown profile preview page as an EMF picture (Command16_Click),
 * and the commands that start an external graphics program (Command17_Click, Command24_Click).
 * Each test queues answers on scripted message boxes, input boxes and file dialogs before the
 * click, then checks the prompts and boxes recorded in order and the files left on disk. The
 * metafile fixture composes a one-page preview in SetUp and points the current sounding and
 * working folder at a temporary directory. The graphics fixture installs a queued shell, so a test
 * chooses whether each start succeeds. The last test runs a real script through the desktop shell.
 */
#include "profiles/profile_pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <deque>

#include "mainwindow/program_state.h"
#include "platform/common_dialog.h"
#include "platform/page_document.h"
#include "platform/page_picture.h"
#include "platform/system_services.h"
#include "platform/vb.h"
#include "profiles/profile_state.h"
#include "sounding/sounding_record.h"
#include "support/fixtures.h"

namespace tellumo {
namespace {

// A file that cannot be opened reads as empty bytes, so a missing picture fails the comparison
// instead of stopping the test.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside a void helper returns only from the helper; the calling test carries on with
// the file unwritten.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class ProfileMetafileTest : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    // The proposed picture name comes from FilePath, and a relative typed name is resolved against
    // CurrentFolder, whose trailing slash lets a file name be appended directly.
    FilePath = dir.filePath("line1.TM3");
    FileTitle = "line1.TM3";
    CurrentFolder = dir.path() + "/";
    // A page with a filled rectangle and a line of text gives the save something non-empty to
    // write as page 1.
    PageDocument& page = ProfilePreview();
    page.StartDoc();
    page.BrushStyle = 0;
    page.BrushColor = 0x0000FF;
    page.DrawRectangle(1440, 1440, 4000, 3000);
    page.CurrentX = 1440;
    page.CurrentY = 4000;
    page.Text("Geoelectrical profile");
    page.EndDoc();
  }

  QString Path(const QString& name) const { return dir.filePath(name); }
  // The size message for the file at `path`, named `name`.
  static QString Recorded(const QString& path, const QString& name = {}) {
    // Bytes are divided by 1000 and rounded half to even: 2500 bytes gives 2.5, which rounds to 2,
    // while 3500 gives 4.
    const double kb = vb::RoundHalfEven(static_cast<double>(QFileInfo(path).size()) / 1000.0);
    // With no name given, the message shows the full path; otherwise it shows the name as the user
    // typed it.
    return (name.isEmpty() ? path : name) + vb::Str(kb) + " Kb has been recorded";
  }

  QTemporaryDir dir;
};

TEST_F(ProfileMetafileTest, SavesTheShownPageUnderTheProposedName) {
  const QString proposed = Path("line1profil.emf");
  // The typed text answers the input box, and the queued OK dismisses the "recorded" box that
  // follows a successful write.
  boxes.type(proposed);
  boxes.answer(MsgAnswer::OK);
  Command16_Click();
  ASSERT_EQ(boxes.prompts.size(), 1u);
  EXPECT_EQ(boxes.prompts[0].prompt, "Enter the file name");
  EXPECT_EQ(boxes.prompts[0].caption, "WMF file option");
  EXPECT_EQ(boxes.prompts[0].initial, proposed);

  const QByteArray bytes = ReadAll(proposed);
  // The file must match the EMF built from page 1 byte for byte.
  EXPECT_EQ(bytes, PageEmf(ProfilePreview().Page(1)));
  ASSERT_GT(bytes.size(), 44);
  // In an enhanced metafile header, the signature " EMF" sits at byte offset 40.
  EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Recorded(proposed));
  EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Information);
  EXPECT_EQ(boxes.boxes[0].caption, ProgramTitle);
}

TEST_F(ProfileMetafileTest, TheShownPageIsTheOneSaved) {
  PageDocument& page = ProfilePreview();
  page.StartDoc();
  page.DrawLine(0, 0, 100, 100);
  page.NewPage();
  page.DrawLine(500, 500, 900, 900);
  page.EndDoc();
  // With two pages composed, PreviewPage selects which one is written.
  page.PreviewPage = 2;
  boxes.type(QStringLiteral("second.emf"));
  boxes.answer(MsgAnswer::OK);
  Command16_Click();
  EXPECT_EQ(ReadAll(Path("second.emf")), PageEmf(page.Page(2)));
}

TEST_F(ProfileMetafileTest, ProposedNames) {
  // The name drops the four-character extension and appends "profil.emf": "line1.TM3" becomes
  // "line1profil.emf", and ".TM3" leaves just "profil.emf".
  EXPECT_EQ(ProfileMetafileName("C:\\data\\line1.TM3"), "C:\\data\\line1profil.emf");
  EXPECT_EQ(ProfileMetafileName("/d/a.tm3"), "/d/aprofil.emf");
  EXPECT_EQ(ProfileMetafileName(".TM3"), "profil.emf");
  // A name shorter than the four-character extension throws vb::VbError.
  EXPECT_THROW(ProfileMetafileName("NEW"), vb::VbError);
}

TEST_F(ProfileMetafileTest, ARelativeNameLiesInTheWorkingFolder) {
  boxes.type(QStringLiteral("pic.emf"));
  boxes.answer(MsgAnswer::OK);
  Command16_Click();
  EXPECT_TRUE(QFileInfo(Path("pic.emf")).isFile());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The message names the file as the user typed it.
  EXPECT_EQ(boxes.boxes[0].text, Recorded(Path("pic.emf"), QStringLiteral("pic.emf")));
}

TEST_F(ProfileMetafileTest, AnExistingFileIsReplacedOnlyOnYes) {
  // The same file is rewritten before each pass, so the Yes pass starts from the old content
  // again.
  for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    boxes.boxes.clear();
    const QString path = Path("old.emf");
    WriteAll(path, "old picture");
    boxes.type(path);
    boxes.answer(answer);
    // Only a Yes leads to a write, and so to a second, informational box that needs its own OK.
    if (answer == MsgAnswer::Yes) boxes.answer(MsgAnswer::OK);
    Command16_Click();
    ASSERT_GE(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, path + " alreday exists, replace this file ?");
    EXPECT_EQ(boxes.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Question);
    if (answer == MsgAnswer::No) {
      EXPECT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(ReadAll(path), QByteArray("old picture"));
    } else {
      EXPECT_EQ(ReadAll(path), PageEmf(ProfilePreview().Page(1)));
    }
  }
}

TEST_F(ProfileMetafileTest, FailuresEndWithTheErrorMessage) {
  WriteAll(Path("a1.emf"), "kept");
  const QString missing = Path("no-such-folder/x.emf");
  const struct {
    QString typed;
    int16_t french;
    QString message;
  } cases[] = {
      // A typed name is literal: a pattern names no file.
      {"a*.emf", 0, "Error nb  52  Bad file name or number happens"},
      {"a?.emf", 0, "Error nb  52  Bad file name or number happens"},
      // A write that fails names the file and why after the error.
      {"no-such-folder/x.emf", 0,
       "Error nb  76  Path not found happens" + LineBreak + "The file " + missing +
           " could not be written (its folder does not exist)."},
      // sysfs takes no new file, whoever writes.
      {"/sys/x.emf", 0,
       "Error nb  70  Permission denied happens" + LineBreak +
           "The file /sys/x.emf could not be written (writing is not allowed there)."},
      {"/sys/x.emf", kTrue,
       "Error nb  70  Permission denied happens" + LineBreak +
           QString::fromUtf8("Le fichier /sys/x.emf n'a pas pu être écrit (écriture interdite).")},
  };
  // Each case resets the language flag and the recorded boxes. Every failure ends in exactly one
  // critical box.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    IsFrench = c.french;
    boxes.boxes.clear();
    boxes.type(c.typed);
    boxes.answer(MsgAnswer::OK);
    Command16_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, c.message);
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.boxes[0].caption, ProgramTitle);
  }
  // No case overwrote a1.emf, even though "a*.emf" and "a?.emf" would match it as patterns, and no
  // case created any other file.
  EXPECT_EQ(ReadAll(Path("a1.emf")), QByteArray("kept"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a1.emf"});
}

// With no sounding file open the section is named after the first sounding
// of its profile; with no profile either the user types the name, and an
// empty one writes nothing.
TEST_F(ProfileMetafileTest, WithoutASoundingFileTheNameComesFromTheProfile) {
  // At start; and after New, FilePath still naming the file the new sounding
  // replaced, which is not the sounding's own.
  for (const char* title : {"", "NEW"}) {
    SCOPED_TRACE(title);
    // An empty title clears FilePath. "NEW" keeps the stale path of line1.TM3, which must not be
    // used for the name.
    FileTitle = QString::fromLatin1(title);
    FilePath = FileTitle.isEmpty() ? QString() : Path("line1.TM3");
    // Entry 0 of ProfilePaths is an empty placeholder, so the first sounding is east.TM3 and the
    // proposal is eastprofil.emf.
    ProfilePaths = QStringList{QString(), Path("east.TM3"), Path("west.TM3")};
    boxes.prompts.clear();
    boxes.boxes.clear();
    boxes.type(Path("eastprofil.emf"));
    boxes.answer(MsgAnswer::OK);
    Command16_Click();
    ASSERT_EQ(boxes.prompts.size(), 1u);
    EXPECT_EQ(boxes.prompts[0].initial, Path("eastprofil.emf"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Recorded(Path("eastprofil.emf")));
    EXPECT_EQ(ReadAll(Path("eastprofil.emf")), PageEmf(ProfilePreview().Page(1)));
    QFile::remove(Path("eastprofil.emf"));

    // Only the placeholder remains: no sounding names the picture, so the prompt opens empty with
    // an explanatory second line.
    ProfilePaths = QStringList{QString()};
    boxes.prompts.clear();
    boxes.boxes.clear();
    // An empty answer writes nothing and shows no box. A relative name typed next is still saved
    // in the working folder.
    boxes.type(QString());
    Command16_Click();
    ASSERT_EQ(boxes.prompts.size(), 1u);
    EXPECT_EQ(boxes.prompts[0].initial, QString());
    EXPECT_EQ(boxes.prompts[0].prompt, "Enter the file name" + LineBreak +
                                           "No sounding file is open to name the picture after: type the name of "
                                           "its file.");
    EXPECT_TRUE(boxes.boxes.empty());
    boxes.type(QStringLiteral("typed.emf"));
    boxes.answer(MsgAnswer::OK);
    Command16_Click();
    EXPECT_EQ(ReadAll(Path("typed.emf")), PageEmf(ProfilePreview().Page(1)));
    QFile::remove(Path("typed.emf"));
  }
}

TEST_F(ProfileMetafileTest, ACancelledNameWritesNothing) {
  // Both a cancelled input box (no value) and an empty answer must leave the folder empty.
  for (const std::optional<QString>& typed : {std::optional<QString>(), std::optional<QString>("")}) {
    boxes.type(typed);
    Command16_Click();
  }
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A shell whose answers are queued: a result up to 32 is a failure.
class QueuedShell : public ShellService {
 public:
  // Every call is recorded. With nothing queued the result is 42, which counts as success; queued
  // results are returned first in, first out.
  int shellExecute(const QString& verb, const QString& file, const QString& params, const QString& dir,
                   int show) override {
    calls.push_back({verb, file, params, dir, show});
    if (results.empty()) return 42;
    const int r = results.front();
    results.pop_front();
    return r;
  }
  QString findExecutable(const QString&) override { return {}; }

  std::vector<ShellCall> calls;
  std::deque<int> results;
};

class GraphicsProgramTest : public test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    SetShellService(&shell);
    // A one-character path makes the first click ask for the program, as
    // TheProgramIsAskedForOnceAndStarted shows.
    GraphicsProgramPath = " ";
  }
  void TearDown() override {
    SetShellService(nullptr);
    // Any dialog the test did not script counts as unexpected.
    EXPECT_EQ(dialogs.unexpected, 0);
    StateTest::TearDown();
  }

  QueuedShell shell;
  ScriptedDialogService dialogs;
  // Declared after dialogs, the scope is built after the service it points to and destroyed before
  // it.
  ScopedDialogService dialogScope{&dialogs};
};

TEST_F(GraphicsProgramTest, TheProgramIsAskedForOnceAndStarted) {
  // The OK dismisses "You must locate your program"; the chosen path answers the open dialog that
  // follows.
  boxes.answer(MsgAnswer::OK);
  dialogs.choose("/opt/grapher/bin/grapher");
  Command17_Click();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "You must locate your program");
  EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Information);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const DialogRequest& r = dialogs.requests[0];
  EXPECT_EQ(r.kind, DialogKind::Open);
  EXPECT_EQ(r.title, "Graphical tool selection");
  EXPECT_EQ(r.flags, kDlgExplorer);
  // Every file is offered: programs carry no extension of their own here.
  EXPECT_EQ(QtNameFilters(r.filter, r.fileName), QStringList{"All files (*)"});
  EXPECT_EQ(GraphicsProgramPath, "/opt/grapher/bin/grapher");
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].verb, "open");
  EXPECT_EQ(shell.calls[0].file, "/opt/grapher/bin/grapher");
  EXPECT_EQ(shell.calls[0].params, "");
  EXPECT_EQ(shell.calls[0].dir, "");
  EXPECT_EQ(shell.calls[0].show, 1);

  // The next click starts it at once.
  Command17_Click();
  // With the path now stored, a second click starts the program without any box or dialog.
  EXPECT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(dialogs.requests.size(), 1u);
}

TEST_F(GraphicsProgramTest, ACancelledChoiceStartsNothing) {
  boxes.answer(MsgAnswer::OK);
  dialogs.cancel();
  Command17_Click();
  // Cancelling the choice keeps the placeholder path and starts nothing.
  EXPECT_EQ(GraphicsProgramPath, " ");
  EXPECT_TRUE(shell.calls.empty());
}

// A five-character path is started through Command24_Click without asking first.
TEST_F(GraphicsProgramTest, APathOfFiveCharactersIsStartedUnchecked) {
  GraphicsProgramPath = "/a/bc";
  Command24_Click();
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].file, "/a/bc");
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(GraphicsProgramTest, AProgramThatCannotStartIsSaidSoAndAskedForAgain) {
  const struct {
    int16_t french, spanish;
    const char* message;
  } languages[] = {{-1, 0, "Impossible de lancer le programme /old/tool"},
                   {0, -1, "No se puede iniciar el programa /old/tool"},
                   {0, 0, "The program cannot be started: /old/tool"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.message);
    // The French and Spanish flags choose the language of the failure message; both off gives
    // English.
    IsFrench = l.french;
    IsSpanish = l.spanish;
    GraphicsProgramPath = "/old/tool";
    shell.calls.clear();
    boxes.boxes.clear();
    dialogs.requests.clear();
    // The first start returns 2, which is at most 32 and so a failure. The retry finds the queue
    // empty and gets 42, a success.
    shell.results = {2};
    boxes.answer(MsgAnswer::OK);
    dialogs.choose("/new/tool");
    Command17_Click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, l.message);
    EXPECT_EQ(boxes.boxes[0].icon, MsgIcon::Exclamation);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].title, "Graphical tool selection");
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[1].file, "/new/tool");
    EXPECT_EQ(GraphicsProgramPath, "/new/tool");
  }
}

TEST_F(GraphicsProgramTest, GivingUpAfterAFailureKeepsThePath) {
  GraphicsProgramPath = "/old/tool";
  // After the failed start, cancelling the new choice leaves a single shell call and the old path
  // unchanged.
  shell.results = {2};
  boxes.answer(MsgAnswer::OK);
  dialogs.cancel();
  Command17_Click();
  EXPECT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(GraphicsProgramPath, "/old/tool");
}

}  // namespace
}  // namespace tellumo

namespace tellumo {
namespace {

// The launcher with the desktop's own shell: a script it cannot start is
// said so and asked for again; the one chosen then really runs.
TEST(GraphicsProgramLaunch, AProgramThatCannotBeStartedIsAskedForAgainAndTheNextOneRuns) {
  // Without a fixture, global program state is reset by hand.
  test::ResetAllState();
  ScriptedMessageService boxes;
  ScopedMessageService boxScope(&boxes);
  ScriptedDialogService dialogs;
  ScopedDialogService dialogScope(&dialogs);
  DesktopShellService desktop;
  SetShellService(&desktop);

  QTemporaryDir dir;
  const QString marker = dir.filePath(QStringLiteral("started"));
  const QString script = dir.filePath(QStringLiteral("grapher.sh"));
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script creates the marker file, which proves that it actually ran.
    f.write("#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
  }
  // Marking the script executable for its owner lets the desktop shell run it.
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  // A path inside a folder that does not exist makes the desktop shell fail the first start.
  GraphicsProgramPath = dir.filePath(QStringLiteral("gone/grapher"));
  boxes.answer(MsgAnswer::OK);
  dialogs.choose(script);
  Command17_Click();

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("The program cannot be started: ") + dir.filePath("gone/grapher"));
  EXPECT_EQ(GraphicsProgramPath, script);
  // The script runs on its own; give it a moment.
  for (int i = 0; i < 100 && !QFileInfo::exists(marker); ++i) QThread::msleep(20);
  EXPECT_TRUE(QFileInfo::exists(marker));
  EXPECT_EQ(dialogs.unexpected, 0);
  EXPECT_EQ(boxes.unexpected, 0);
  // Clears the shell service before the desktop shell goes out of scope.
  SetShellService(nullptr);
}

}  // namespace
}  // namespace tellumo
