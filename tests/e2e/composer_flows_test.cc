// The composer through the real program: what opens it, its fields and buttons by
// id, saving and closing, and the scenes that show it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "program_fixture.h"

namespace {

using Composer = orvo::e2e::ProgramFixture;
using orvo::e2e::find_node;
using orvo::e2e::has_label;
using orvo::e2e::status_of;

// The composer is matched by its dialog role and its label, depth-first through the whole tree, so
// an empty result means no composer shows in that dump.
std::optional<nlohmann::json> composer_of(const nlohmann::json& tree) {
  return find_node(tree, "dialog", "Compose email");
}

// The composer's control with `id` after "mail.compose:", null when it does not show.
nlohmann::json control(const nlohmann::json& tree, const std::string& id) {
  // value() throws std::bad_optional_access when no composer shows, so callers first check
  // composer_of or expect the sheet to be open.
  const nlohmann::json sheet = composer_of(tree).value();
  // Only the sheet's direct children are searched, so a control nested deeper is reported as null.
  for (const auto& child : sheet.at("children")) {
    if (child.value("id", "") == "mail.compose:" + id) return child;
  }
  return nullptr;
}

// The control must show: control returns null otherwise, and nlohmann's value() throws when called
// on a null.
std::string value_of(const nlohmann::json& tree, const std::string& id) { return control(tree, id).value("value", ""); }

// Builds a click at a node's middle, reading bounds as left, top, right, bottom. For example,
// [100, 40, 200, 60] gives "click 150.000000 50.000000", because std::to_string prints six
// decimals.
std::string click_on(const nlohmann::json& node) {
  const auto& b = node.at("bounds");
  return "click " + std::to_string((b[0].get<double>() + b[2].get<double>()) / 2) + " " +
         std::to_string((b[1].get<double>() + b[3].get<double>()) / 2);
}

// Each opener gets its own program start. Three inputs open a blank composer, two open a reply to
// the sample message, and Ctrl+c must open nothing.
TEST_F(Composer, OpensFromTheSidebarTheKeyboardAndTheReader) {
  for (const std::string open : {"click 130 76", "key c", "key C"}) {
    SCOPED_TRACE(open);
    const auto tree = dump("wide", {"--input", open});
    ASSERT_TRUE(composer_of(tree).has_value());
    EXPECT_EQ(value_of(tree, "to"), "");
    EXPECT_TRUE(control(tree, "cc").is_null());  // Cc and Bcc wait until asked for
  }
  for (const std::string reply : {"key r", "key R"}) {
    SCOPED_TRACE(reply);
    const auto tree = dump("wide", {"--input", reply});
    EXPECT_EQ(value_of(tree, "to"), "Rhea Lindqvist <rhea.lindqvist@orvo.example>");
    EXPECT_EQ(value_of(tree, "subject"), "Re: Coffee before the standup?");
    // A reply body starts with two blank lines, then the attribution line, then the quoted text
    // led by "> ".
    EXPECT_TRUE(value_of(tree, "body").starts_with("\n\nOn Jun 30, 2026, 14:02, Rhea Lindqvist wrote:\n> "));
  }
  // A modifier turns the shortcut off, so only a plain c or C opens the composer.
  EXPECT_FALSE(composer_of(dump("wide", {"--input", "key Ctrl+c"})).has_value());
}

TEST_F(Composer, OpensFromTheMessageMenuAndTheReader) {
  // The menu's first action id carries the message id after "mail.context:". The next two actions
  // are tried as menu entries and must give a reply subject and a forward subject.
  const nlohmann::json menu = find_node(dump("context_menu"), "menu", "Message actions").value();
  const auto& items = menu.at("actions");
  // Takes the 36 characters right after the prefix; the third case builds the reader's reply
  // action id from them.
  const std::string message = items.at(0).at("id").get<std::string>().substr(std::string("mail.context:").size(), 36);
  const struct {
    std::string scene;
    std::string input;
    std::string subject;
  } cases[] = {
      {"context_menu", "action " + items.at(1).at("id").get<std::string>(), "Re: Coffee before the standup?"},
      {"context_menu", "action " + items.at(2).at("id").get<std::string>(), "Fwd: Coffee before the standup?"},
      {"wide", "action mail.reader:" + message + ":reply", "Re: Coffee before the standup?"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.input);
    const auto tree = dump(row.scene, {"--input", row.input});
    ASSERT_TRUE(composer_of(tree).has_value());
    // Choosing an entry must also close the menu.
    EXPECT_FALSE(find_node(tree, "menu", "Message actions").has_value());
    EXPECT_EQ(value_of(tree, "subject"), row.subject);
  }
}

// cc-bcc runs before the cc and bcc sets because, as the first test shows, those controls do not
// exist until asked for.
TEST_F(Composer, TakesEveryFieldByIdAndShowsCcAndBccOnRequest) {
  const auto tree = dump("wide", {"--input",
                                  "key c; action mail.compose:cc-bcc; action mail.compose:to set mira@orvo.example; "
                                  "action mail.compose:cc set jonas@orvo.example; action mail.compose:bcc set "
                                  "rhea@orvo.example; action mail.compose:subject set Plans; "
                                  "action mail.compose:body set Tuesday works.; action mail.compose:format"});
  EXPECT_EQ(value_of(tree, "to"), "mira@orvo.example");
  EXPECT_EQ(value_of(tree, "cc"), "jonas@orvo.example");
  EXPECT_EQ(value_of(tree, "bcc"), "rhea@orvo.example");
  EXPECT_EQ(value_of(tree, "subject"), "Plans");
  EXPECT_EQ(value_of(tree, "body"), "Tuesday works.");
  // A single format action turns the rich format on.
  EXPECT_EQ(value_of(tree, "format"), "on");
  EXPECT_TRUE(control(tree, "bold").contains("bounds"));  // the toolbar shows in the rich format
}

// The script saves and then switches to the drafts folder, so one dump shows both the closed sheet
// and the new draft.
TEST_F(Composer, SavingADraftClosesTheSheetAndFilesTheDraft) {
  const auto tree = dump("wide", {"--input",
                                  "key c; action mail.compose:to set mira@orvo.example; "
                                  "action mail.compose:subject set Plans; action mail.compose:save; "
                                  "action mail.folder:0:drafts"});
  EXPECT_FALSE(composer_of(tree).has_value());
  EXPECT_EQ(status_of(tree), "Draft saved to Drafts");
  // This is a loose check: the subject only has to appear somewhere in the serialized tree, such
  // as the drafts list.
  EXPECT_NE(tree.dump().find("Plans"), std::string::npos);
}

TEST_F(Composer, FormatsARichBodyByActionAndSavesIt) {
  // The steps run in order: open, set the subject, switch to the rich format, target the body,
  // turn bold on, then type. The same script is reused below with a save appended.
  const std::string rich_bold = "key c; action mail.compose:subject set Plans; action mail.compose:format; "
                                "action mail.compose:body; action mail.compose:bold; type Tuesday";
  const auto written = dump("wide", {"--input", rich_bold});
  // Toggles report "on" or "off". Only bold was pressed, so italic stays off.
  EXPECT_EQ(value_of(written, "bold"), "on");
  EXPECT_EQ(value_of(written, "italic"), "off");
  EXPECT_EQ(value_of(written, "body"), "Tuesday");

  // A second program start replays the whole script, because each dump starts fresh.
  const auto saved = dump("wide", {"--input", rich_bold + "; action mail.compose:save; action mail.folder:0:drafts"});
  EXPECT_EQ(status_of(saved), "Draft saved to Drafts");
  EXPECT_TRUE(has_label(saved, "You, Plans, 14:05"));
}

TEST_F(Composer, DiscardCloseAndEscapeCloseWithoutSaving) {
  const auto opened = dump("wide", {"--input", "key c"});
  // The sheet's bounds come from a separate run that only opens it, so the test relies on the
  // layout being the same in the runs below.
  const auto close_glyph = composer_of(opened)->at("bounds");
  // The click lands 22 left of the sheet's right edge and 19 below its top. For a sheet spanning
  // 310 to 870 with its top at 180, that is click 848 199.
  const std::string close_click = "click " + std::to_string(close_glyph[2].get<double>() - 22) + " " +
                                  std::to_string(close_glyph[1].get<double>() + 19);
  // There are four ways out: the discard action, Escape, a click at the discard button's middle,
  // and the click above. Each is followed by a save.
  for (const std::string& close : {std::string("action mail.compose:discard"), std::string("key Escape"),
                                   click_on(control(opened, "discard")), close_click}) {
    SCOPED_TRACE(close);
    const auto tree = dump(
        "wide", {"--input", "key c; action mail.compose:subject set Plans; " + close + "; action mail.compose:save"});
    EXPECT_FALSE(composer_of(tree).has_value());
    // The status stays empty because the save after closing writes no draft, so no "Draft saved"
    // line appears.
    EXPECT_EQ(status_of(tree), "");
  }
}

TEST_F(Composer, TheLinkPromptTakesEscapeBeforeTheSheet) {
  // One Escape closes only the link prompt, and the sheet must still be open.
  const auto tree = dump("wide", {"--input", "key c; action mail.compose:link; key Escape"});
  ASSERT_TRUE(composer_of(tree).has_value());
  // A second Escape then reaches the sheet and closes it.
  EXPECT_FALSE(composer_of(dump("wide", {"--input", "key c; action mail.compose:link; key Escape; key Escape"})));
}

TEST_F(Composer, SendingInAPreviewAsksForADraftInstead) {
  // The reply scene starts with the composer open, so send can be invoked at once.
  const auto tree = dump("reply", {"--input", "action mail.compose:send"});
  ASSERT_TRUE(composer_of(tree).has_value());
  EXPECT_EQ(status_of(tree), "Sending is unavailable in this offline preview; save a draft instead");
}

TEST_F(Composer, TheScenesOpenOnASampleReply) {
  const struct {
    std::string scene;
    // Each row gives the expected left, top and right bounds; the bottom is not checked.
    double left, top, right;
  } scenes[] = {{"compose", 310, 180, 870}, {"compose_narrow", 16, 200, 544}, {"reply", 310, 180, 870}};
  for (const auto& row : scenes) {
    SCOPED_TRACE(row.scene);
    const auto tree = dump(row.scene);
    ASSERT_TRUE(composer_of(tree).has_value());
    const nlohmann::json bounds = composer_of(tree)->at("bounds");
    EXPECT_EQ(bounds[0].get<double>(), row.left);
    EXPECT_EQ(bounds[1].get<double>(), row.top);
    EXPECT_EQ(bounds[2].get<double>(), row.right);
    // Every scene opens on a reply, so each subject starts with "Re: ".
    EXPECT_EQ(value_of(tree, "subject").starts_with("Re: "), true);
  }
  const auto compose = dump("compose");
  EXPECT_EQ(value_of(compose, "subject"), "Re: Launch plan for the spatial shell");
  EXPECT_TRUE(value_of(compose, "body").starts_with("Launch sequencing\n"));
  EXPECT_EQ(value_of(compose, "format"), "on");

  // dump only writes the tree, so the screenshot needs a direct run.
  const orvo::e2e::ProgramRun shot = run({"--scene", "compose_narrow", "--screenshot", path("narrow.png")});
  ASSERT_EQ(shot.exit_code, 0) << shot.output;
  // Only the width is checked, and any whole multiple of 560 passes, such as 560 or 1120.
  EXPECT_EQ(orvo::e2e::png_size(path("narrow.png")).first % 560, 0u);
}

TEST_F(Composer, TheDockButtonMovesTheSheetToTheTopRightCorner) {
  const auto opened = dump("wide", {"--input", "key c"});
  const nlohmann::json sheet = composer_of(opened)->at("bounds");
  // The dock click lands 54 left of the right edge and 19 below the top, the same height as the
  // close click above.
  const std::string dock_click =
      "click " + std::to_string(sheet[2].get<double>() - 54) + " " + std::to_string(sheet[1].get<double>() + 19);
  const auto docked = dump("wide", {"--input", "key c; " + dock_click});
  const nlohmann::json bounds = composer_of(docked)->at("bounds");
  // Once docked, the right edge lands at 1264, which is 16 in from the 1280-wide window, and the
  // top lands at 16.
  EXPECT_EQ(bounds[2].get<double>(), 1280 - 16);
  EXPECT_EQ(bounds[1].get<double>(), 16);
}

}  // namespace
