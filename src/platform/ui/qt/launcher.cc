/*
 * Runs the program from its command line in one of two modes: an interactive Qt window, or a
 * headless capture that writes a screenshot, an accessibility tree or a list of actions. `run`
 * parses the options and the input script, prepares the environment, builds the `QApplication`,
 * the `App` and the root widget, and wraps the root in a `FrameDriver` that every later step goes
 * through. In capture mode the script steps, an optional action invocation and the captures run in
 * that order, each after the root has settled. In window mode the steps are fed to a `ShellWindow`
 * before the Qt event loop takes over.
 */
#include <QApplication>
#include <QThread>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <variant>
#include <vector>

#include "platform/actions/action_host.h"
#include "platform/actions/invoke_at.h"
#include "platform/actions/resource_json.h"
#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/ui/frame_driver.h"
#include "platform/ui/input_script.h"
#include "platform/ui/launch.h"
#include "platform/ui/launch_options.h"
#include "platform/ui/qt/qt_text_renderer.h"
#include "platform/ui/qt/shell_window.h"
#include "platform/ui/qt/ui_wake_handler.h"

namespace orvo::ui::launch {
namespace {

// The log target for every warning this launcher writes.
constexpr std::string_view target = "orvo::launch";
// One limit shared by `settle` and `finish`: neither waits longer than this for the root or a
// pending action.
constexpr auto capture_deadline = std::chrono::seconds(30);
// 1 << 20 bytes, so a script file is read only up to 1 MiB.
constexpr std::uint64_t max_script_size = 1 << 20;

// Captures run without a display; a missing runtime folder only makes Qt complain.
void prepare_environment(const LaunchOptions& options) {
  // With neither variable set there is no X11 or Wayland display. Because the last argument of
  // `setenv` is 0, a platform or runtime folder the user already chose is kept.
  const bool has_display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (options.headless_capture() && !has_display) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    // One folder per user id under the system temp directory, limited to its owner's permissions;
    // failures to create it or set its permissions are ignored and the variable is set anyway.
    const auto runtime = std::filesystem::temp_directory_path() / ("orvo-runtime-" + std::to_string(::getuid()));
    std::error_code ignored;
    std::filesystem::create_directories(runtime, ignored);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ignored);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
  }
}

// No input gives an empty script. A leading '@' names a file to read, up to `max_script_size`; any
// other text is the script itself.
std::expected<std::vector<ScriptStep>, std::string> load_script(const std::optional<std::string>& input) {
  if (!input) return std::vector<ScriptStep>{};
  if (input->starts_with('@')) {
    auto text = atomic_file::read(input->substr(1), max_script_size);
    if (!text) return std::unexpected(text.error());
    return parse_input_script(*text);
  }
  return parse_input_script(*input);
}

// Pumps Qt events for the whole duration, each pass handling events for at most 5 ms and then
// sleeping 2 ms, so that a `Pause` lets timers and repaints run.
void process_events_for(std::chrono::milliseconds duration) {
  const auto until = Clock::now() + duration;
  while (Clock::now() < until) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// A window paints between one input and the next, and widgets take measures of the
// text while they paint; scripted input gets the same frames so that a click lands
// on what the picture showed.
void draw_frame(FrameDriver& driver) {
  driver.sync();
  driver.layout();
  driver.render();
}

// A step is an `Event`, a `SemanticAction` or a `Pause`. A refused action is only logged, and
// every step, whatever it is, is followed by a full frame.
void apply_step(FrameDriver& driver, const ScriptStep& step) {
  if (const auto* event = std::get_if<Event>(&step)) {
    driver.dispatch(*event);
  } else if (const auto* action = std::get_if<SemanticAction>(&step)) {
    if (!driver.perform(*action)) log::warn(target, "launcher: semantic action refused", {{"id", action->id}});
  } else {
    process_events_for(std::get<Pause>(step).duration);
  }
  draw_frame(driver);
}

// Waits until the root has nothing left to do, or the deadline passes.
void settle(FrameDriver& driver) {
  // Syncs, then pumps events and syncs again every few milliseconds until the root reports that it
  // has settled or 30 seconds pass; the final layout makes the captures show the latest state.
  const auto deadline = Clock::now() + capture_deadline;
  driver.sync();
  while (!driver.settled() && Clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    driver.sync();
  }
  if (!driver.settled()) log::warn(target, "launcher: capture taken before the window settled");
  driver.layout();
}

// Message texts come from mail and may hold bytes that are not UTF-8; they are
// written as U+FFFD rather than ending the run.
std::string json_text(const nlohmann::ordered_json& json, int indent = -1) {
  // An indent of -1 dumps compact JSON, and `false` keeps non-ASCII characters as they are instead
  // of escaping them.
  return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Errors met while running exit with 1; bad options or a bad script exit with 2 in `run`.
int fail(const std::string& message) {
  std::fprintf(stderr, "orvo-mail: %s\n", message.c_str());
  return 1;
}

// A root publishes actions by being an action host as well as a widget.
actions::ActionHost* action_host(FrameDriver& driver) { return dynamic_cast<actions::ActionHost*>(&driver.root()); }

// Waits, keeping the root in sync, until a pending operation has its result.
actions::ActionResult finish(FrameDriver& driver, actions::ActionHost& host, actions::Invocation invocation) {
  // When the invocation already holds its result it is returned at once. Otherwise the host is
  // polled until the result arrives, with the root synced on each round, and the operation is
  // cancelled once the deadline passes.
  const auto* pending = std::get_if<actions::PendingOperation>(&invocation);
  if (pending == nullptr) return std::get<actions::ActionResult>(std::move(invocation));
  const auto deadline = Clock::now() + capture_deadline;
  while (Clock::now() < deadline) {
    driver.sync();
    if (auto result = host.collect(*pending)) return std::move(*result);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  host.cancel(*pending);
  return std::unexpected(actions::ActionError::failed("the action did not finish within 30 seconds"));
}

// The result goes to stdout as compact JSON; a missing host or a failed action is reported on
// stderr and gives exit code 1.
int invoke_action(FrameDriver& driver, const ActionRequest& request, const App& app, const std::string& app_id) {
  actions::ActionHost* host = action_host(driver);
  if (host == nullptr) return fail("this program publishes no actions");
  const actions::ActionContext context{.application_id = app_id, .application_label = app.window_title()};
  const actions::ActionResult result =
      finish(driver, *host, actions::invoke_at(*host, app.action_registry(), request.address, request.args, context));
  if (!result) return fail(result.error().message);
  std::printf("%s\n", json_text(*result).c_str());
  return 0;
}

std::expected<void, std::string> write_json(const std::filesystem::path& path, const std::string& text) {
  return atomic_file::write(path, text + "\n");
}

// Renders once, then writes each requested capture in turn: screenshot, accessibility tree,
// actions. The first one that fails stops the rest, and a root without an accessibility tree or
// without actions still gets a file, holding "{}".
int write_captures(FrameDriver& driver, const LaunchOptions& options) {
  driver.render();
  if (options.screenshot) {
    if (auto saved = driver.save_png(*options.screenshot); !saved) return fail(saved.error());
  }
  if (options.a11y_dump) {
    const auto tree = driver.root().accessibility();
    if (auto written = write_json(*options.a11y_dump, tree ? to_json_text(*tree) : "{}"); !written) {
      return fail(written.error());
    }
  }
  if (options.actions_dump) {
    const actions::ActionHost* host = action_host(driver);
    const std::string text = host ? json_text(actions::to_json(host->action_resources()), 2) : "{}";
    if (auto written = write_json(*options.actions_dump, text); !written) return fail(written.error());
  }
  return 0;
}

// Input first, then the invocation, each followed by a settled frame, then the captures.
int capture(FrameDriver& driver, const LaunchOptions& options, const std::vector<ScriptStep>& script, const App& app,
            const std::string& app_id) {
  // A failed invocation returns its code before any capture is written.
  draw_frame(driver);
  for (const ScriptStep& step : script) apply_step(driver, step);
  settle(driver);
  if (options.invoke) {
    if (const int code = invoke_action(driver, *options.invoke, app, app_id); code != 0) return code;
    settle(driver);
  }
  return write_captures(driver, options);
}

int show_window(FrameDriver& driver, const LaunchDescription& description, const App& app,
                const std::vector<ScriptStep>& script) {
  // A window that may not be resized gets the same minimum and maximum size, which fixes it at the
  // driver's size.
  qt::ShellWindow window(driver, description.flags, description.may_close);
  window.setTitle(qt::to_qstring(app.window_title()));
  const Size size = driver.window_size();
  window.resize(static_cast<int>(size.width), static_cast<int>(size.height));
  if (!description.flags.resizable) {
    window.setMinimumSize(window.size());
    window.setMaximumSize(window.size());
  }
  // The handler captures `window` by reference, which is why it is cleared after `exec` returns,
  // before the window is destroyed.
  qt::set_ui_wake_handler([&window] { window.frame(); });
  window.show();
  window.frame();
  // The steps run before the event loop starts, so a `Pause` pumps events itself.
  for (const ScriptStep& step : script) {
    // The window paints on its own schedule; each step acts on a picture drawn first.
    driver.render(window.devicePixelRatio());
    if (const auto* event = std::get_if<Event>(&step)) window.dispatch(*event);
    else if (const auto* action = std::get_if<SemanticAction>(&step)) window.perform(*action);
    else process_events_for(std::get<Pause>(step).duration);
  }
  const int code = QGuiApplication::exec();
  qt::set_ui_wake_handler({});
  return code;
}

int run(LaunchDescription& description, int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto options = parse_launch_options(arguments);
  // Unparsable options print the error and the usage text; like a bad script, they exit with 2.
  if (!options) {
    std::fprintf(stderr, "orvo-mail: %s\n%.*s", options.error().c_str(), static_cast<int>(launch_usage.size()),
                 launch_usage.data());
    return 2;
  }
  const auto script = load_script(options->input);
  if (!script) {
    std::fprintf(stderr, "orvo-mail: %s\n", script.error().c_str());
    return 2;
  }

  prepare_environment(*options);
  // This must be set before the `QApplication` is built, because Qt reads it when the application
  // starts.
  if (!description.flags.high_dpi) ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  // The widgets application, not the plain GUI one: the file choosers are Qt dialogs.
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(qt::to_qstring(description.app_id));
  QGuiApplication::setQuitOnLastWindowClosed(description.flags.quit_on_last_window_closed);

  // An unknown start scene is only warned about, and the scene root is still made for it.
  const LaunchContext context{options->scene};
  if (options->scene && std::ranges::find(description.scenes, *options->scene) == description.scenes.end()) {
    log::warn(target, "launcher: unknown start scene", {{"scene", *options->scene}});
  }
  App app;
  description.setup(app);
  std::unique_ptr<Widget> root = options->scene ? description.make_scene_root(context) : description.make_root();
  // The driver holds the root, and the locals are destroyed in reverse order, so the driver goes
  // before the root and the app.
  FrameDriver driver(*root, description.window_size(context), options->text_scale);
  return options->headless_capture() ? capture(driver, *options, *script, app, description.app_id)
                                     : show_window(driver, description, app, *script);
}

}  // namespace

// `run` has returned and destroyed its locals, Qt objects included, before `std::exit` ends the
// process with its code.
void run_or_exit(LaunchDescription description, int argc, char** argv) { std::exit(run(description, argc, argv)); }

}  // namespace orvo::ui::launch
