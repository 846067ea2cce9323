/*
 * A test fixture that owns a blob store in a fresh temporary folder. stage puts content into it
 * and returns a DraftAttachment whose content id is "mail-attachment:blake3:" followed by the key
 * the store returned, with the content's byte size.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "message/attachment_rules.h"
#include "message/draft_data.h"
#include "platform/storage/blob_store.h"
#include "platform/storage/temp_folder.h"

namespace mail::engine::smtp::test {

// A blob store of its own in a temporary folder, and attachments staged into it.
class AttachmentStoreTest : public ::testing::Test {
 protected:
  message::DraftAttachment stage(std::string_view content, std::string filename, std::string mime = "application/pdf") {
    return {.content_id = "mail-attachment:blake3:" + store_.put(content).value(),
            .filename = std::move(filename),
            .mime = std::move(mime),
            .size = content.size()};
  }

  // folder_ is declared before store_ so it is built first, since store_ is constructed from its
  // path.
  orvo::storage::TempFolder folder_ = orvo::storage::TempFolder::create("orvo-smtp-test-").value();
  // The store is capped at max_attachment_size, so staging larger content fails through put's
  // result.
  orvo::storage::BlobStore store_{folder_.path(), message::max_attachment_size};
};

}  // namespace mail::engine::smtp::test
