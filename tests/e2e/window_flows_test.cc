// Whole-window flows through the launcher: scripted input, then the accessibility tree.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "program_fixture.h"

namespace {

using Window = orvo::e2e::ProgramFixture;
using orvo::e2e::find_node;
using orvo::e2e::has_label;
using orvo::e2e::status_of;

// Rows of the wide window's list: 90 high from y 57.7 (140 lower under the bulk bar),
// text column near x 490.
std::string row(int index, bool bulk = false) { return "490 " + std::to_string(102 + (bulk ? 140 : 0) + 90 * index); }

// Collects the direct children of the "Messages" list whose role is "list-item", in tree order;
// value() throws std::bad_optional_access when the list is missing, which fails the test.
std::vector<nlohmann::json> list_items(const nlohmann::json& tree) {
  std::vector<nlohmann::json> items;
  const nlohmann::json list = find_node(tree, "list", "Messages").value();
  for (const auto& child : list.at("children")) {
    if (child["role"] == "list-item") items.push_back(child);
  }
  return items;
}

// A row counts as unread when its "value" text contains "unread"; a row with no value reads as ""
// and so counts as read.
bool unread(const nlohmann::json& item) { return item.value("value", "").find("unread") != std::string::npos; }

TEST_F(Window, OpeningMarksReadWhilePreviewingKeepsUnread) {
  // Two Downs and p preview the row read at index 2, which must stay unread. The reader, the
  // window's last top-level child, is searched as serialized JSON, so the notice may sit at any
  // depth under it.
  const auto previewed = dump("wide", {"--input", "key Down; key Down; key p"});
  EXPECT_TRUE(unread(list_items(previewed).at(2)));
  const auto reader = previewed.at("children").back();
  EXPECT_NE(reader.dump().find("previewing without changing its read state"), std::string::npos);

  const auto opened = dump("wide", {"--input", "key Down; key Down; key Enter"});
  EXPECT_FALSE(unread(list_items(opened).at(2)));
}

// The launch plan row is unread through its newest message, not its oldest.
TEST_F(Window, OpeningAConversationByKeyOrActionReadsAllOfIt) {
  const auto launch_plan_row = [](const nlohmann::json& tree) { return list_items(tree).at(3); };
  const std::string id = launch_plan_row(dump("wide")).at("id");
  // Stops here if the row already reads as read, since the checks after it could then pass without
  // proving anything.
  ASSERT_TRUE(unread(launch_plan_row(dump("wide"))));
  // Three Downs reach index 3 and Enter opens it; the next line opens it through the accessibility
  // invoke action, using the id read above.
  EXPECT_FALSE(unread(launch_plan_row(dump("wide", {"--input", "key Down; key Down; key Down; key Enter"}))));
  EXPECT_FALSE(unread(launch_plan_row(dump("wide", {"--input", "action " + id + " invoke"}))));
}

TEST_F(Window, XThenEArchivesTheSelectedMessages) {
  // With the bulk bar shown each click lands 140 lower: row(0, true) is "490 242", row(1, true)
  // "490 332" and row(2, true) "490 422".
  const auto tree = dump("wide", {"--input", "key x; click " + row(0, true) + "; click " + row(1, true) + "; click " + row(2, true) + "; key e"});
  EXPECT_EQ(status_of(tree), "Archived 3 messages");
  EXPECT_EQ(list_items(tree).size(), 6u);  // the remaining conversations of the Inbox
}

TEST_F(Window, ShiftDeleteOnATrashSelectionAsksAndEnterDeletes) {
  // Moves a message to the trash, opens the trash folder, turns on bulk mode, selects all and asks
  // for permanent deletion. The status below shows the trash then holds one message.
  const std::string select_trash = "key Delete; action mail.folder:0:trash; key x; action mail.bulk:select-all; key Shift+Delete";
  EXPECT_TRUE(find_node(dump("wide", {"--input", select_trash}), "dialog", "Delete permanently?").has_value());
  const auto deleted = dump("wide", {"--input", select_trash + "; key Enter"});
  EXPECT_FALSE(find_node(deleted, "dialog", "Delete permanently?").has_value());
  EXPECT_EQ(status_of(deleted), "Permanently deleted 1 trashed message");
}

TEST_F(Window, ASwipeOf72ArchivesAndOf71DoesNothing) {
  // Presses on the first row's text, drags to end_x, releases there, and reads the first row's
  // label to see whether that row left.
  const auto first_subject = [&](const std::string& end_x) {
    const auto tree = dump("wide", {"--input", "press 490 102; move " + end_x + " 102; release " + end_x + " 102"});
    return list_items(tree).at(0).value("label", "");
  };
  const std::string untouched = first_subject("490");
  // A drag of 490 - 419 = 71 pixels leaves the row in place, while 490 - 418 = 72 removes it.
  EXPECT_EQ(first_subject("419"), untouched);
  EXPECT_NE(first_subject("418"), untouched);
}

TEST_F(Window, QuestionMarkOpensAndClosesTheReference) {
  EXPECT_TRUE(find_node(dump("wide", {"--input", "key ?"}), "dialog", "Mail keyboard shortcuts").has_value());
  EXPECT_FALSE(find_node(dump("wide", {"--input", "key ?; key ?"}), "dialog", "Mail keyboard shortcuts").has_value());
}

TEST_F(Window, TheContextMenuOfAnInboxMessageHasEightItems) {
  // row(0) is "490 102", the first row's text; the trailing "right" makes it a right click.
  const auto menu = find_node(dump("wide", {"--input", "click " + row(0) + " right"}), "menu", "Message actions");
  ASSERT_TRUE(menu.has_value());
  EXPECT_EQ(menu->at("actions").size(), 8u);
  EXPECT_TRUE(has_label(dump("context_menu"), "Message actions"));
}

// The window ys of an accessibility node's bounds.
std::pair<double, double> vertical_bounds(const nlohmann::json& node) {
  const auto& bounds = node.at("bounds");  // x0, y0, x1, y1
  return {bounds.at(1).get<double>(), bounds.at(3).get<double>()};
}

TEST_F(Window, TheWheelBringsTheLastConversationIntoViewAndAClickOpensIt) {
  const double window_bottom = 800;
  EXPECT_GT(vertical_bounds(list_items(dump("wide")).back()).second, window_bottom);

  // A wheel of -6 over the list at (490, 400) scrolls it until the last row ends inside the
  // 800-high window.
  const std::string wheel = "wheel 490 400 -6";
  const nlohmann::json last = list_items(dump("wide", {"--input", wheel})).back();
  const auto [top, bottom] = vertical_bounds(last);
  ASSERT_LE(bottom, window_bottom);

  // Replays the same wheel and clicks the vertical middle of the last row's bounds as measured
  // after it.
  const auto tree = dump("wide", {"--input", wheel + "; click 490 " + std::to_string((top + bottom) / 2)});
  // A row is labelled "sender, subject, date"; the reader names the subject it shows.
  const std::string row = last.value("label", "");
  // Takes the text between the first and last ", ". For "A, Plan, Mon", find gives 1 and rfind 7,
  // so substr(3, 4) is "Plan".
  const std::string subject = row.substr(row.find(", ") + 2, row.rfind(", ") - row.find(", ") - 2);
  // The reader must name that subject, showing the click opened the last row.
  EXPECT_NE(tree.at("children").back().value("label", "").find(subject), std::string::npos);
}

TEST_F(Window, FocusFromAssistiveTechnologyScrollsARowIntoViewWithoutOpeningIt) {
  const double window_bottom = 800;
  const auto before = dump("wide");
  const nlohmann::json last = list_items(before).back();
  ASSERT_GT(vertical_bounds(last).second, window_bottom);

  const auto after = dump("wide", {"--input", "action " + last.at("id").get<std::string>() + " focus"});
  EXPECT_LE(vertical_bounds(list_items(after).back()).second, window_bottom);
  // The reader's label is unchanged, so focusing did not open the conversation.
  EXPECT_EQ(after.at("children").back().value("label", ""), before.at("children").back().value("label", ""));
}

TEST_F(Window, TheWheelBringsAddAccountIntoViewOnAShortWindow) {
  const auto add_account = [](const nlohmann::json& tree) {
    // The folder tree's last child must be the add-account button; EXPECT_EQ inside the lambda
    // records a failure but still returns its bounds.
    const nlohmann::json button = find_node(tree, "tree", "Mail folders")->at("children").back();
    EXPECT_EQ(button.value("id", ""), "mail.add-account");
    return vertical_bounds(button);
  };
  const double window_bottom = 720;
  EXPECT_GT(add_account(dump("mid")).second, window_bottom);

  // The wheel is over the folder column at x 130, not over the message list.
  const std::string wheel = "wheel 130 400 -3";
  const auto [top, bottom] = add_account(dump("mid", {"--input", wheel}));
  ASSERT_LE(bottom, window_bottom);

  // The click reached Add account rather than the folder that lay at that height
  // before scrolling.
  const auto clicked = dump("mid", {"--input", wheel + "; click 130 " + std::to_string((top + bottom) / 2)});
  // The list still shows the Inbox, so the click selected no folder.
  EXPECT_EQ(find_node(clicked, "list", "Messages")->value("value", ""), "Inbox");
  const auto sheet = find_node(clicked, "dialog", "Mail account setup");
  ASSERT_TRUE(sheet.has_value());
  EXPECT_TRUE(sheet->value("description", "").starts_with("Add account: "));
}

TEST_F(Window, TypingRightAfterSlashSearches) {
  const auto tree = dump("wide", {"--input", "key /; type launch"});
  const auto items = list_items(tree);
  ASSERT_FALSE(items.empty());
  // Searches for "aunch" so that both "launch" and "Launch" in a label match.
  for (const auto& item : items) EXPECT_NE(item.value("label", "").find("aunch"), std::string::npos);
}

// Scripted input meets the window as drawn: the last row the wide window shows whole
// lies where its measured rows put it, far from where unmeasured defaults would.
TEST_F(Window, ScriptedClicksLandOnTheRowThePictureShows) {
  const auto rows = list_items(dump("wide"));
  const nlohmann::json& row = rows.at(7);
  const auto& bounds = row.at("bounds");
  // Clicks the centre of the row's reported bounds, so the click and the tree must agree on where
  // row 7 lies.
  const double x = (bounds[0].get<double>() + bounds[2].get<double>()) / 2;
  const double y = (bounds[1].get<double>() + bounds[3].get<double>()) / 2;
  const auto menu = find_node(dump("wide", {"--input", "click " + std::to_string(x) + " " + std::to_string(y) + " right"}),
                              "menu", "Message actions");
  ASSERT_TRUE(menu.has_value());
  // The row id has the form "mail.message:<id>"; cutting the prefix leaves the message id.
  const std::string message_id = row.at("id").get<std::string>().substr(std::string("mail.message:").size());
  // The first menu action embeds that message id, showing the right click hit row 7.
  EXPECT_EQ(menu->at("actions").at(0).at("id"), "mail.context:" + message_id + ":0");
}

}  // namespace
