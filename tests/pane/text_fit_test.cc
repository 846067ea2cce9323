// Controls and rows that size themselves from their text, at text scales 1 to 2,
// with countable text: every byte is 10 × scale wide and a line is 2 × size high.
#include <gtest/gtest.h>

#include "pane/bulk_bar.h"
#include "pane/list_header.h"
#include "pane/list_rows.h"
#include "pane/pane_harness.h"
#include "pane/reader_toolbar.h"

namespace mail::pane {
namespace {

using orvo::ui::Rect;

// A frame over `state` whose text is measured at `scale`.
struct ScaledFrame {
  ScaledFrame(state::MailState& state, Rect rect, double scale) : theme(orvo::ui::Theme::dark(scale)) {
    text.set_scale(scale);
    frame.emplace(PaneFrame{.state = state, .theme = theme, .rect = rect, .scale = scale, .text = &text});
  }
  CountableText text;
  orvo::ui::Theme theme;
  std::optional<PaneFrame> frame;
};

std::vector<double> widths_of(const ReaderToolbar& toolbar) {
  std::vector<double> widths;
  for (const ToolbarButton& button : toolbar.buttons) widths.push_back(button.rect.width());
  return widths;
}

TEST(TextFitTest, ToolbarButtonsGrowWithTheirLabelsAndDropThemWhenOutOfRoom) {
  struct Case {
    const char* name;
    double scale;
    double pane_width;
    bool starred;
    std::vector<double> widths;  // Reply, Archive, Delete, Star, Mark unread
    double height;
  };
  // A label starts 30 in and keeps 12 after it; the designed widths are the least.
  const Case cases[] = {
      {"scale 1", 1, 1000, false, {92, 112, 102, 82, 152}, 34},
      {"Starred reads whole", 1, 1000, true, {92, 112, 102, 112, 152}, 34},
      {"scale 1.5", 1.5, 1000, false, {117, 147, 132, 102, 207}, 46},
      {"scale 2", 2, 1100, true, {142, 182, 162, 182, 262}, 58},
      {"labels that would leave the pane give way to icons", 2, 900, true, std::vector<double>(5, 38), 58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MailFixture mail;
    mail.state().selected = mail.add(1, {.starred = c.starred});
    ScaledFrame scaled(mail.state(), {0, 0, c.pane_width, 700}, c.scale);
    const ReaderToolbar toolbar = reader_toolbar(*scaled.frame);
    EXPECT_EQ(widths_of(toolbar), c.widths);
    EXPECT_EQ(toolbar.buttons[0].rect.height(), c.height);
    EXPECT_EQ(toolbar.icon_only, c.widths[0] == 38);
  }
}

TEST(TextFitTest, TheSearchFieldGivesWayToTheTitleUntilItsNarrowest) {
  struct Case {
    const char* name;
    double scale;
    std::string query;
    double search_left;
    std::string drawn_title;
  };
  // Beside a docked sidebar in a pane 600 wide, with controls 42 × scale high: the
  // field ends 58 + 42 × scale from the right and is 230 wide unless the title and
  // its count need room, and never narrower than 140.
  const Case cases[] = {
      {"a short title leaves the field alone", 1, "", 302, "Inbox"},
      {"at scale 2 the field gives way", 2, "", 284, "Inbox"},
      {"search results fit at scale 1.5", 1.5, "Subject", 348, "Search results"},
      {"at scale 2 the title is cut at the field's narrowest", 2, "Subject", 350, "Search \u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MailFixture mail;
    mail.add(1, {});
    mail.add(2, {});
    mail.state().layout.sidebar_shown = true;
    mail.state().set_search_query(c.query);
    PaneHarness list(PaneKind::List, mail.shared(), {0, 0, 600, 800}, c.scale);
    list.draw();
    EXPECT_EQ(list.drawn_texts().at(0), c.drawn_title);
    EXPECT_EQ(list.region(PaneHitKind::SearchField).rect.x0, c.search_left);
    const bool cut = c.drawn_title != (c.query.empty() ? "Inbox" : "Search results");
    const orvo::ui::Point on_title{list.region(PaneHitKind::ToggleBulk).rect.x1 + 30 * c.scale, 40 * c.scale};
    EXPECT_EQ(list.pane().tooltip_at(on_title), cut ? std::optional<std::string>("Search results") : std::nullopt);
  }
}

TEST(TextFitTest, SidebarRowsGrowWithTheTextSoTheAddressStaysBelowTheName) {
  for (const double scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    MailFixture mail;
    PaneHarness sidebar(PaneKind::Sidebar, mail.shared(), {0, 0, 600, 2000}, scale);
    const Rect account = sidebar.region(PaneHitKind::OpenAccount).rect;
    EXPECT_EQ(account.height(), 44 * scale);
    EXPECT_EQ(sidebar.region(PaneHitKind::OpenFolder).rect.height(), 36 * scale);
    const auto& texts = sidebar.draw().texts;
    const auto name = std::ranges::find(texts, "User 0", &draw::DrawnText::text);
    const auto address = std::ranges::find(texts, "user0@example.org", &draw::DrawnText::text);
    ASSERT_NE(name, texts.end());
    ASSERT_NE(address, texts.end());
    EXPECT_EQ(name->origin.y - account.y0, 6 * scale);
    EXPECT_EQ(address->origin.y - name->origin.y, 18 * scale);
    EXPECT_LE(name->origin.y + name->style.size * scale, address->origin.y);
  }
}

TEST(TextFitTest, ACutAccountLabelOrAddressIsWholeInTheTooltip) {
  MailFixture mail;
  // The text gets the width less 108: 152 here, too little for the 170 of the address.
  PaneHarness narrow(PaneKind::Sidebar, mail.shared(), {0, 0, 260, 800});
  EXPECT_EQ(narrow.pane().tooltip_at(narrow.region(PaneHitKind::OpenAccount).rect.center()),
            "User 0 \u00b7 user0@example.org");
  PaneHarness wide(PaneKind::Sidebar, mail.shared(), {0, 0, 400, 800});
  EXPECT_EQ(wide.pane().tooltip_at(wide.region(PaneHitKind::OpenAccount).rect.center()), "Open account");
}

TEST(TextFitTest, BulkButtonsTakeARowEachWhenTheirLabelsOutgrowHalfTheBar) {
  struct Case {
    double scale;
    double pane_width;
    std::size_t rows;
  };
  // A label needs its bytes and 32 of padding; a half is the width less 14 × scale
  // on each side and an 8 × scale gutter, halved. "Mark unread" gets a row of its own
  // first, as its label is the longest of a pair.
  for (const Case& c : {Case{1, 400, 3}, Case{1.5, 420, 4}, Case{2, 400, 5}}) {
    SCOPED_TRACE(c.scale);
    MailFixture mail;
    mail.state().bulk_mode = true;
    ScaledFrame scaled(mail.state(), {0, 0, c.pane_width, 800}, c.scale);
    const std::vector<BulkBarButton> buttons = layout_bulk_bar(*scaled.frame, 56);
    std::vector<double> tops;
    for (const BulkBarButton& button : buttons) {
      if (tops.empty() || tops.back() != button.button.rect.y0) tops.push_back(button.button.rect.y0);
      EXPECT_GE(button.button.rect.width(), button.button.face.natural_width(scaled.text));
    }
    EXPECT_EQ(tops.size(), c.rows);
    const double rows = static_cast<double>(c.rows);
    EXPECT_DOUBLE_EQ(bulk_bar_height(*scaled.frame), (12 + 38 * rows + 7 * (rows - 1)) * c.scale);
    EXPECT_DOUBLE_EQ(buttons.back().button.rect.y1 + 6 * c.scale, 56 + bulk_bar_height(*scaled.frame));
  }
}

}  // namespace
}  // namespace mail::pane
