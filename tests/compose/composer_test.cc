/*
 * Checks the Composer sheet: filling, reset, the link prompt, switching the body between a plain
 * and a rich editor, formatting, building DraftData, attachment rules and Tab order. The
 * plain_text flag survives reset and decides whether a draft carries html_body. Focus is one
 * ComposerFocus value kept in step with the focused flags of the inputs.
 */
#include "compose/composer.h"

#include <gtest/gtest.h>

namespace mail::compose {
namespace {

// The content id repeats the key character 64 times, so two calls with the same key make equal,
// duplicate attachments.
message::DraftAttachment attachment(char key, std::uint64_t size = 10) {
  return {.content_id = "mail-attachment:blake3:" + std::string(64, key),
          .filename = std::string("file-") + key,
          .mime = "text/plain",
          .size = size};
}

// theme_ is declared first so that it already exists when composer_ is constructed from it.
class ComposerTest : public ::testing::Test {
 protected:
  orvo::ui::Theme theme_ = orvo::ui::Theme::dark();
  Composer composer_{theme_};
};

TEST_F(ComposerTest, AResetEmptiesEverythingButKeepsTheFormat) {
  composer_.fill(
      {.to = "a@x.example", .cc = "b@x.example", .subject = "Re: Plans", .body = "text", .show_cc_bcc = true});
  ASSERT_TRUE(composer_.add_attachment(attachment('a')));
  composer_.open_link_prompt();
  composer_.set_plain_text(false);
  composer_.close();
  // The To field keeps its text because close only hides the sheet.
  EXPECT_EQ(composer_.text(ComposerFocus::To), "a@x.example");  // closing keeps what was written

  // After a reset the sheet is open with every field, the attachments, the prompt and the Cc/Bcc
  // visibility cleared. Only the rich/plain choice made before is kept.
  composer_.reset();
  EXPECT_TRUE(composer_.is_open());
  for (const auto field :
       {ComposerFocus::To, ComposerFocus::Cc, ComposerFocus::Bcc, ComposerFocus::Subject, ComposerFocus::Body}) {
    EXPECT_EQ(composer_.text(field), "");
  }
  EXPECT_FALSE(composer_.show_cc_bcc());
  EXPECT_TRUE(composer_.attachments().empty());
  EXPECT_FALSE(composer_.link_prompt());
  EXPECT_EQ(composer_.focus(), ComposerFocus::To);
  EXPECT_EQ(composer_.title(), "New message");
  EXPECT_FALSE(composer_.plain_text());
  EXPECT_EQ(composer_.input(ComposerFocus::To).placeholder(), "recipients");
}

TEST_F(ComposerTest, AFillFocusesTheBodyAndTitlesTheSheet) {
  composer_.fill({.to = "a@x.example", .subject = "Re: Plans", .body = "\n\n> quoted"});
  EXPECT_EQ(composer_.focus(), ComposerFocus::Body);
  EXPECT_TRUE(composer_.body().focused());
  EXPECT_EQ(composer_.title(), "Re: Plans");

  // An empty Cc with a non-empty Bcc still shows the Cc/Bcc fields. The repeated attachment is
  // collapsed to one.
  composer_.fill_draft({.to = "a@x.example",
                        .bcc = "hidden@x.example",
                        .subject = "Plans",
                        .attachments = {attachment('a'), attachment('a')}});
  EXPECT_TRUE(composer_.show_cc_bcc());
  EXPECT_EQ(composer_.attachments().size(), 1u);  // a stored list is taken by the draft rules
}

TEST_F(ComposerTest, ALinkPromptOfBlanksInsertsNothingAndLeavesTheFocus) {
  composer_.reset();
  composer_.open_link_prompt();
  ASSERT_TRUE(composer_.link_prompt());
  EXPECT_EQ(composer_.link_prompt()->text(), "https://");
  EXPECT_TRUE(composer_.link_prompt()->focused());
  EXPECT_EQ(composer_.focus(), ComposerFocus::None);

  composer_.link_prompt()->set_text("  \t ");
  // Blank or whitespace-only text closes the prompt without inserting anything or moving focus.
  composer_.apply_link_prompt();
  EXPECT_FALSE(composer_.link_prompt());
  EXPECT_EQ(composer_.focus(), ComposerFocus::None);
  EXPECT_EQ(composer_.text(ComposerFocus::Body), "");

  composer_.set_plain_text(true);
  composer_.open_link_prompt();
  composer_.link_prompt()->set_text(" https://orvo.example/plan ");
  // With a plain body the prompt still returns focus to the body, but no link is inserted.
  composer_.apply_link_prompt();
  EXPECT_EQ(composer_.focus(), ComposerFocus::Body);
  EXPECT_EQ(composer_.text(ComposerFocus::Body), "");  // a plain body has no links
}

TEST_F(ComposerTest, ALinkPromptInsertsTheTrimmedLinkAtTheCaretOfARichBody) {
  composer_.set_plain_text(false);
  composer_.reset();
  composer_.set_text(ComposerFocus::Body, "See ");  // the caret at its end
  composer_.open_link_prompt();
  composer_.link_prompt()->set_text(" https://orvo.example/plan?a=1&b=2 ");
  // The link is trimmed and inserted as text. The HTML escapes & as &amp; both in the href and in
  // the visible text.
  composer_.apply_link_prompt();
  EXPECT_EQ(composer_.focus(), ComposerFocus::Body);
  EXPECT_EQ(composer_.text(ComposerFocus::Body), "See https://orvo.example/plan?a=1&b=2");
  EXPECT_NE(composer_.draft().html_body->find(
                R"(<a href="https://orvo.example/plan?a=1&amp;b=2">https://orvo.example/plan?a=1&amp;b=2</a>)"),
            std::string::npos);
}

TEST_F(ComposerTest, SwitchingFormatsCarriesTheTextAndTheFocusButNotTheFormatting) {
  composer_.set_plain_text(true);
  composer_.fill({.body = "Plans\n> quoted"});
  // Each plain line becomes its own rich block, so "Plans\n> quoted" gives 2. Focus moves to the
  // rich editor.
  composer_.switch_format();
  ASSERT_FALSE(composer_.plain_text());
  EXPECT_EQ(composer_.body().rich_editor().document().blocks().size(), 2u);  // each line a block
  EXPECT_TRUE(composer_.body().focused());
  EXPECT_TRUE(composer_.body().rich_editor().focused());

  composer_.body().apply(editor::Format::BulletedList);  // the caret is on the last line
  // In the plain rendering the list item appears with a U+2022 bullet and a space.
  EXPECT_EQ(composer_.text(ComposerFocus::Body), "Plans\n\u2022 quoted");

  // Going back to plain keeps the rendered text, bullet included, and unfocuses the rich editor.
  composer_.switch_format();
  EXPECT_TRUE(composer_.plain_text());
  EXPECT_EQ(composer_.text(ComposerFocus::Body), "Plans\n\u2022 quoted");
  EXPECT_TRUE(composer_.body().focused());
  EXPECT_FALSE(composer_.body().rich_editor().focused());

  composer_.switch_format();
  EXPECT_EQ(composer_.text(ComposerFocus::Body), "Plans\n\u2022 quoted");
  // The bullet is now ordinary text, so the list formatting is not restored.
  EXPECT_FALSE(composer_.body().is_active(editor::Format::BulletedList));  // the marker is text now
}

TEST_F(ComposerTest, FormattingAppliesToARichBodyAndIsReportedAtTheCaret) {
  const editor::Format formats[] = {editor::Format::Bold,         editor::Format::Italic,
                                    editor::Format::Underline,    editor::Format::Heading1,
                                    editor::Format::Heading2,     editor::Format::BulletedList,
                                    editor::Format::NumberedList, editor::Format::Quote};
  // Each format is applied twice. On a plain body it never becomes active. On a rich body the
  // first apply turns it on and the second turns it off.
  for (const editor::Format format : formats) {
    SCOPED_TRACE(static_cast<int>(format));
    for (const bool plain : {true, false}) {
      composer_.set_plain_text(plain);
      composer_.fill({.body = "Plans"});
      composer_.body().apply(format);
      EXPECT_EQ(composer_.body().is_active(format), !plain);
      composer_.body().apply(format);
      EXPECT_FALSE(composer_.body().is_active(format));
    }
  }
}

TEST_F(ComposerTest, ARichDraftRecordCarriesTheHtmlBesideThePlainRendering) {
  composer_.set_plain_text(false);
  composer_.reset();
  composer_.set_text(ComposerFocus::Body, "Launch\nBeta first");
  composer_.body().rich_editor().select_all();
  composer_.body().apply(editor::Format::Bold);
  composer_.body().put_caret_at_start();
  // Heading1 applies only to the caret's line, so the first line nests its bold inside <h1> and
  // the second stays bold alone.
  composer_.body().apply(editor::Format::Heading1);
  const message::DraftData draft = composer_.draft();
  EXPECT_EQ(draft.body, "Launch\nBeta first");
  ASSERT_TRUE(draft.html_body.has_value());
  EXPECT_NE(draft.html_body->find("<h1><b>Launch</b></h1>"), std::string::npos) << *draft.html_body;
  EXPECT_NE(draft.html_body->find("<b>Beta first</b>"), std::string::npos) << *draft.html_body;

  composer_.set_plain_text(true);
  // A plain body carries no HTML in the draft.
  EXPECT_EQ(composer_.draft().html_body, std::nullopt);
}

// Fields are kept untrimmed. Only the body differs by format, because the rich editor turns a tab
// into a blank.
TEST_F(ComposerTest, TheDraftRecordTakesTheFieldsAsTyped) {
  composer_.reset();
  composer_.set_text(ComposerFocus::To, " a@x.example ");
  composer_.set_text(ComposerFocus::Cc, "b@x.example");
  composer_.set_text(ComposerFocus::Bcc, "c@x.example");
  composer_.set_text(ComposerFocus::Subject, "Plans");
  composer_.set_text(ComposerFocus::Body, "Hello\n\tthere");
  ASSERT_TRUE(composer_.add_attachment(attachment('a')));
  for (const bool plain : {true, false}) {
    composer_.set_plain_text(plain);
    const message::DraftData draft = composer_.draft();
    EXPECT_EQ(draft.html_body.has_value(), !plain);
    EXPECT_EQ(draft.to, " a@x.example ");
    EXPECT_EQ(draft.cc, "b@x.example");
    EXPECT_EQ(draft.bcc, "c@x.example");
    EXPECT_EQ(draft.subject, "Plans");
    EXPECT_EQ(draft.body, plain ? "Hello\n\tthere" : "Hello\n there");  // the editor writes a tab as a blank
    EXPECT_EQ(draft.calendar_ics, std::nullopt);
    EXPECT_EQ(draft.attachments, std::vector{attachment('a')});
  }
}

TEST_F(ComposerTest, AnAttachmentThatBreaksTheDraftRulesLeavesTheListAsItWas) {
  composer_.reset();
  ASSERT_TRUE(composer_.add_attachment(attachment('a')));
  const std::string refusal = "Attachment is invalid, duplicated, or exceeds Mail's draft limits";
  // 33,554,433 bytes is one byte over 32 MiB. Both a duplicate and an oversized file get the same
  // refusal text.
  for (const auto& refused : {attachment('a'), attachment('b', 33'554'433)}) {
    const auto added = composer_.add_attachment(refused);
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error(), refusal);
  }
  EXPECT_EQ(composer_.attachments(), std::vector{attachment('a')});
}

// With Cc/Bcc hidden, Tab from To cycles Subject, Body, To, and so on. With them shown, To is
// followed by Cc, and Shift-Tab from Cc goes to To and then wraps to Body.
TEST_F(ComposerTest, TabGoesRoundTheShownFields) {
  composer_.reset();
  std::vector<ComposerFocus> visited;
  for (int i = 0; i < 4; ++i) {
    composer_.move_focus(false);
    visited.push_back(composer_.focus());
  }
  EXPECT_EQ(visited,
            (std::vector{ComposerFocus::Subject, ComposerFocus::Body, ComposerFocus::To, ComposerFocus::Subject}));
  composer_.toggle_cc_bcc();
  composer_.set_focus(ComposerFocus::To);
  composer_.move_focus(false);
  EXPECT_EQ(composer_.focus(), ComposerFocus::Cc);
  composer_.move_focus(true);
  composer_.move_focus(true);
  EXPECT_EQ(composer_.focus(), ComposerFocus::Body);
}

// Hiding the fields while Bcc has focus leaves nothing focused, not a hidden input.
TEST_F(ComposerTest, HidingCcAndBccTakesTheirFocus) {
  composer_.reset();
  composer_.toggle_cc_bcc();
  composer_.set_focus(ComposerFocus::Bcc);
  composer_.toggle_cc_bcc();
  EXPECT_EQ(composer_.focus(), ComposerFocus::None);
  EXPECT_FALSE(composer_.input(ComposerFocus::Bcc).focused());
}

}  // namespace
}  // namespace mail::compose
