// One character typed into the middle of a long rich-text message, and the body laid
// out again: with drawing into a canvas that keeps nothing (the editor's own work) and
// as a whole frame rasterised offscreen. Figures are medians and 95th percentiles.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/caret_motion.h"
#include "editor/formatting.h"
#include "editor/rich_editor.h"
#include "editor/text_editing.h"
#include "platform/ui/frame_driver.h"
#include "platform/ui/gui_session.h"
#include "sample_timing.h"

namespace {

using mail::editor::BlockKind;
using mail::editor::Document;
using orvo::bench::time_each;

constexpr std::size_t document_characters = 50'000;
constexpr orvo::ui::Size window{560, 420};

void append_block(Document& document, BlockKind kind, std::uint8_t level, std::string_view text) {
  mail::editor::break_block(document);
  mail::editor::insert_text(document, text, mail::editor::EditKind::Command);
  mail::editor::set_block_type(document, kind, level);
}

// A letter of headings, paragraphs with bold, italic and linked words, lists and
// quotes, until it holds `document_characters` characters.
Document long_letter() {
  const std::string sentence = "The quarterly figures came in higher than the forecast we made in spring. ";
  Document document;
  std::size_t characters = 0;
  for (int section = 0; characters < document_characters; ++section) {
    append_block(document, BlockKind::Heading, 2, "Section " + std::to_string(section));
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
      append_block(document, BlockKind::Paragraph, 0, "");
      mail::editor::toggle_style(document, mail::editor::InlineStyle::Bold);
      mail::editor::insert_text(document, "Summary: ", mail::editor::EditKind::Command);
      mail::editor::toggle_style(document, mail::editor::InlineStyle::Bold);
      for (int i = 0; i < 5; ++i) mail::editor::insert_text(document, sentence, mail::editor::EditKind::Command);
      mail::editor::insert_link(document, "https://reports.example/section/" + std::to_string(section));
    }
    append_block(document, BlockKind::Bulleted, 0, "Revenue up in every region we report on");
    append_block(document, BlockKind::Bulleted, 0, "Costs flat against the plan");
    append_block(document, BlockKind::Numbered, 0, "Review the figures before Friday");
    append_block(document, BlockKind::Quote, 0, "We expect the second half to follow the first.");
    characters = 0;
    for (const auto& block : document.blocks()) characters += block.chars.size();
  }
  return document;
}

// A canvas that draws nothing, so that what is timed is the editor's own work.
class NullCanvas final : public orvo::ui::Canvas {
 public:
  explicit NullCanvas(const orvo::ui::TextRenderer& text) : text_(text) {}
  [[nodiscard]] const orvo::ui::TextRenderer& text() const override { return text_; }
  void fill_rect(const orvo::ui::Rect&, orvo::ui::Color) override {}
  void fill_rounded_rect(const orvo::ui::Rect&, double, orvo::ui::Color) override {}
  void stroke_rounded_rect(const orvo::ui::Rect&, double, orvo::ui::Color, double) override {}
  void fill_circle(orvo::ui::Point, double, orvo::ui::Color) override {}
  void hairline(orvo::ui::Point, orvo::ui::Point, orvo::ui::Color) override {}
  void shadow(const orvo::ui::Rect&, double, double, orvo::ui::Color) override {}
  double draw_text(std::string_view, orvo::ui::Point, const orvo::ui::TextStyle&, orvo::ui::Color,
                   std::optional<double>) override {
    return 0;
  }
  void draw_rich_text(const orvo::ui::RichTextLayout&, orvo::ui::Point, orvo::ui::Color) override {}
  void icon(orvo::ui::Icon, const orvo::ui::Rect&, orvo::ui::Color) override {}
  void image(const orvo::ui::ImageStore&, orvo::ui::ImageId, const orvo::ui::Rect&, double) override {}
  void save() override {}
  void restore() override {}
  void clip(const orvo::ui::Rect&) override {}
  void translate(double, double) override {}
  void set_opacity(double) override {}

 private:
  const orvo::ui::TextRenderer& text_;
};

// An editor over the long letter with the caret in a paragraph half way down, laid out once.
struct TypingSetup {
  orvo::ui::GuiSession session;
  orvo::ui::Theme theme = orvo::ui::Theme::dark();
  mail::editor::RichEditor editor{theme, middle_caret(long_letter())};
  orvo::ui::FrameDriver driver{editor, window, 1};

  TypingSetup() {
    editor.set_focused(true);
    driver.layout();
    driver.render();
  }
  static Document middle_caret(Document document) {
    std::size_t block = document.blocks().size() / 2;
    while (document.block(block).kind != BlockKind::Paragraph) ++block;
    mail::editor::place_caret(document, {block, 40}, false);
    return document;
  }
  void type() { driver.dispatch(orvo::ui::KeyPress{.text = "x"}); }
};

void BM_TypeIntoA50000CharacterDocument(benchmark::State& state) {
  TypingSetup setup;
  NullCanvas canvas(setup.driver.context().text);
  time_each(state, [&] {
    setup.type();
    setup.editor.draw(canvas);
  });
}
BENCHMARK(BM_TypeIntoA50000CharacterDocument)->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_TypeIntoA50000CharacterDocumentAndRasterise(benchmark::State& state) {
  TypingSetup setup;
  time_each(state, [&] {
    setup.type();
    setup.driver.layout();
    setup.driver.render();
  });
}
BENCHMARK(BM_TypeIntoA50000CharacterDocumentAndRasterise)->Iterations(500)->Unit(benchmark::kMillisecond);

// A megabyte of plain text pasted into an empty body, and the first frame after it.
void BM_PasteAMegabyteAndDraw(benchmark::State& state) {
  orvo::ui::GuiSession session;
  const orvo::ui::Theme theme = orvo::ui::Theme::dark();
  std::string pasted;
  for (int line = 0; pasted.size() < 1024 * 1024; ++line) {
    pasted += "Line " + std::to_string(line) + " of a long log someone pasted into a message.\n";
  }
  time_each(state, [&] {
    mail::editor::RichEditor editor(theme);
    orvo::ui::FrameDriver driver(editor, window, 1);
    editor.set_focused(true);
    editor.paste(pasted);
    driver.layout();
    driver.render();
  });
}
BENCHMARK(BM_PasteAMegabyteAndDraw)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
