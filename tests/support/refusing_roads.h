#pragma once
// The roads that compute the typed rows before they save them: a refused
// computation must end each of them with its message, nothing written and
// the rows as typed.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <vector>

#include "mainwindow/field_data.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/new_sounding.h"
#include "mainwindow/startup_exit.h"
#include "modelling/model_window_commands.h"
#include "platform/common_dialog.h"
#include "platform/message_service.h"

namespace tellumo::test {

// Runs each road, answering its questions, and expects the refusal (the
// start of its text) as the last message, no dialog, and check() to hold.
inline void ExpectEveryRoadRefuses(ScriptedMessageService& boxes, const ScriptedDialogService& dialogs,
                                   const QString& refusal, const std::function<void()>& check) {
  const struct {
    const char* road;
    std::vector<MsgAnswer> answers;
    std::function<void()> run;
  } roads[] = {
      {"Compute", {MsgAnswer::OK}, [] { Computation_Click(); }},
      {"data tab Save", {MsgAnswer::OK}, [] { SaveButton_Click(); }},
      {"menu Save", {MsgAnswer::OK}, [] { NRecord_Click(); }},
      {"toolbar Save", {MsgAnswer::OK}, [] { SaveToolbarButton(); }},
      {"model window Save", {MsgAnswer::OK}, [] { Record_Button_Click(); }},
      {"exit, Yes to saving", {MsgAnswer::Yes, MsgAnswer::OK}, [] { EXPECT_FALSE(ConfirmExit()); }},
      {"New, Yes to saving", {MsgAnswer::Yes, MsgAnswer::OK}, [] { EXPECT_FALSE(New_SEV()); }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.road);
    const size_t before = boxes.boxes.size();
    for (MsgAnswer a : r.answers) boxes.answer(a);
    r.run();
    ASSERT_EQ(boxes.boxes.size(), before + r.answers.size());
    EXPECT_TRUE(boxes.boxes.back().text.startsWith(refusal)) << boxes.boxes.back().text.toStdString();
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_TRUE(FieldDataRefused());
    check();
  }
}

}  // namespace tellumo::test
