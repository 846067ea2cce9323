/*
 * Tests the mail action handler end to end on a fresh registry and document. It covers recording
 * the window's own actions, applying encoded actions from another program, refusing what fails to
 * decode or apply, and converting local changes to mail actions and back. Before each test the
 * fixture registers the handler and makes sure the message known exists, so actions have a target.
 */
#include "actions/mail_action_handler.h"

#include <gtest/gtest.h>

#include "actions/local_change_action.h"
#include "doc/document_layout.h"
#include "doc/message_marks.h"

namespace mail::actions {
namespace {

using message::MessageId;
using orvo::actions::ActionError;
using orvo::actions::AppliedChange;

const MessageId known{0, 1};

class MailActionHandlerTest : public ::testing::Test {
 protected:
  MailActionHandlerTest() {
    // The tests below count on this registration; a second one is refused, as the third test
    // checks.
    EXPECT_TRUE(register_mail_actions(registry_).has_value());
    doc::ensure_message(document_, known);
  }

  orvo::actions::ActionRegistry registry_;
  orvo::storage::Document document_;
  MailTransport transport_{document_};
};

TEST_F(MailActionHandlerTest, RecordsTheWindowsOwnChangesLabelledForPeople) {
  const auto applied = record_mail_action(registry_, transport_, action::SetRead{{known.to_string()}, true});
  ASSERT_TRUE(applied.has_value()) << applied.error().message;
  // The applied change names the handler's kind, a label for people, and the document's heads
  // after the change.
  EXPECT_EQ(*applied, (AppliedChange{"mail.action", "Set read", document_.heads()}));
  EXPECT_TRUE(*document_.get<bool>(doc::flags_path(known, "read")));
  EXPECT_EQ(mail_context().application_id, "org.orvo.Mail");
  EXPECT_EQ(mail_context().application_label, "Mail");
}

TEST_F(MailActionHandlerTest, AppliesOtherProgramsChangesAndRefusesWhatDoesNotDecode) {
  const orvo::actions::ActionContext shell{.application_id = "org.orvo.Shell", .application_label = "Shell"};
  const auto star = encode(MailAction(action::SetStarred{{known.to_string()}, true}));
  // Another program's context is accepted, and the JSON answer repeats the kind, the label and the
  // heads.
  const auto applied = apply_invoked_action(registry_, transport_, star, shell);
  ASSERT_TRUE(applied.has_value()) << applied.error().message;
  EXPECT_EQ(applied->dump(),
            R"({"kind":"mail.action","applied":"Set starred","heads":)" + std::to_string(document_.heads()) + "}");

  // SetRead without its read field cannot decode, and the error names the kind, the variant and
  // the missing field.
  const orvo::actions::EncodedAction broken{"mail.action", nlohmann::ordered_json::parse(R"({"SetRead":{"ids":[]}})"),
                                            std::nullopt};
  EXPECT_EQ(apply_invoked_action(registry_, transport_, broken, shell).error(),
            ActionError::invalid_arguments("could not decode \"mail.action\": SetRead: missing field \"read\""));
}

TEST_F(MailActionHandlerTest, ApplyFailuresComeBackAsErrors) {
  // The message known was only created, never moved to Trash, so the purge is refused with the
  // apply error.
  const auto applied = record_mail_action(registry_, transport_, action::Purge{{known.to_string()}});
  EXPECT_EQ(applied.error(),
            ActionError::failed("every message must still be present in Trash before permanent deletion"));
  EXPECT_EQ(register_mail_actions(registry_).error(), "a handler for \"mail.action\" is already registered");
}

TEST(LocalChangeAction, NamesEveryChangedMessageInOneActionAndReadsBackTheSameChange) {
  using Kind = state::LocalChange::Kind;
  const std::vector<MessageId> ids{{0, 1}, {0, 2}};
  const std::vector<std::string> keys{ids[0].to_string(), ids[1].to_string()};
  // Each change is paired with the action it becomes, and the loop checks both directions, so the
  // mapping round-trips; Junk is written as junk.
  const std::pair<state::LocalChange, MailAction> cases[] = {
      {{.kind = Kind::SetRead, .ids = ids, .value = true}, action::SetRead{keys, true}},
      {{.kind = Kind::SetStarred, .ids = ids, .value = false}, action::SetStarred{keys, false}},
      {{.kind = Kind::Move, .ids = ids, .destination = message::FolderKind::Junk}, action::Move{keys, "junk"}},
      {{.kind = Kind::Purge, .ids = ids}, action::Purge{keys}},
  };
  for (const auto& [change, expected] : cases) {
    EXPECT_EQ(to_mail_action(change), expected);
    EXPECT_EQ(to_local_change(expected), change);
  }
}

TEST(LocalChangeAction, AnInvokedActionChangesMessagesOnlyWhenTheServerCanFollow) {
  const MessageId first{0, 1};
  const MessageId second{0, 2};
  // The ids are trimmed and duplicates and unparseable entries are dropped, leaving first, then
  // second.
  const auto starred = to_local_change(
      action::SetStarred{{" " + first.to_string() + " ", first.to_string(), "not-an-id", second.to_string()}, true});
  ASSERT_TRUE(starred.has_value());
  EXPECT_EQ(starred->ids, (std::vector{first, second})) << "normalised as applying the action does";

  // These actions have no local-change form and map to none; the JSON names the action when a case
  // fails.
  const MailAction document_only[] = {
      action::Move{{first.to_string()}, "folder-7"},
      action::AddLabel{{first.to_string()}, "Travel"},
      action::RemoveLabel{{first.to_string()}, "Travel"},
      action::CreateFolder{"folder-7", "Receipts"},
      action::DiscardDraft{},
  };
  for (const MailAction& action : document_only) EXPECT_EQ(to_local_change(action), std::nullopt) << to_json(action);
}

}  // namespace
}  // namespace mail::actions
