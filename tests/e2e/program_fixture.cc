/*
 * Runs the program under test as a child shell command for each call, with its configuration root
 * inside a temporary folder that SetUp makes and TearDown removes. run builds the command from the
 * config root, blanked OAuth client ids, any variables from set_environment, the binary and the
 * quoted arguments, then captures standard output and error together. dump adds a scene and an
 * accessibility dump path, runs, and parses the written JSON. The free helpers read PNG sizes and
 * search a parsed tree depth-first.
 */
#include "program_fixture.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace orvo::e2e {
namespace {

// Wraps text in single quotes for the shell and turns each ' into the four characters '\''. For
// example, it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

}  // namespace

void ProgramFixture::SetUp() {
  // mkdtemp replaces the six X's in place, so the pattern must be a writable array. A null result
  // fails the test before dir_ is set.
  char pattern[] = "/tmp/orvo-e2e-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  dir_ = pattern;
}

// Removing the whole folder also removes the config, screenshots and dumps that runs wrote there.
void ProgramFixture::TearDown() { std::filesystem::remove_all(dir_); }

void ProgramFixture::set_environment(const std::string& name, const std::string& value) {
  // Each call appends, so the variable applies to every run made after it. Only the value is
  // quoted.
  environment_ += name + "=" + quoted(value) + " ";
}

ProgramRun ProgramFixture::run(const std::vector<std::string>& arguments) const {
  // Without OAuth client ids, as on a machine where none is configured.
  std::string command = "XDG_CONFIG_HOME=" + quoted((dir_ / "config").string()) +
                        " ORVO_MAIL_GOOGLE_CLIENT_ID= ORVO_MAIL_MICROSOFT_CLIENT_ID= " + environment_ + ORVO_MAIL_BINARY;
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  // Standard error is merged into the pipe, so warnings and errors land in output.
  command += " 2>&1";
  ProgramRun result;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
  const int status = ::pclose(pipe);
  // The exit code is -1 when the program did not exit normally, for example when a signal ended
  // it.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

nlohmann::json ProgramFixture::dump(const std::string& scene, const std::vector<std::string>& extra) const {
  // The dump file is named after the scene, so two dumps of one scene in a test reuse the same
  // file.
  std::vector<std::string> arguments{"--scene", scene, "--a11y-dump", path(scene + ".json")};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  const ProgramRun result = run(arguments);
  // This is EXPECT rather than ASSERT: a failed run is recorded and the file is still parsed.
  EXPECT_EQ(result.exit_code, 0) << result.output;
  return nlohmann::json::parse(std::ifstream(path(scene + ".json")));
}

std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& file) {
  std::ifstream png(file, std::ios::binary);
  std::array<unsigned char, 24> header{};
  png.read(reinterpret_cast<char*>(header.data()), header.size());
  // In a PNG, bytes 16-19 and 20-23 are the IHDR width and height, big-endian. For example, 00 00
  // 05 00 reads as 1280.
  auto big_endian = [&](std::size_t at) {
    return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 | std::uint32_t(header[at + 2]) << 8 |
           std::uint32_t(header[at + 3]);
  };
  return {big_endian(16), big_endian(20)};
}

std::optional<nlohmann::json> find_node(const nlohmann::json& tree, const std::string& role, const std::string& label) {
  // The search is pre-order: a node is checked before its children, the first match wins, and the
  // match is returned as a copy.
  if (tree.value("role", "") == role && tree.value("label", "") == label) return tree;
  // A node without "children" is treated as having none.
  for (const auto& child : tree.value("children", nlohmann::json::array())) {
    if (auto found = find_node(child, role, label)) return found;
  }
  return std::nullopt;
}

bool has_label(const nlohmann::json& tree, const std::string& label) {
  if (tree.value("label", "") == label) return true;
  const auto children = tree.value("children", nlohmann::json::array());
  // The label matches at any depth, whatever the node's role.
  return std::ranges::any_of(children, [&](const nlohmann::json& child) { return has_label(child, label); });
}

std::string status_of(const nlohmann::json& tree) {
  // Only the root's direct children are examined, and the first status other than "Syncing mail"
  // is returned.
  for (const auto& child : tree.at("children")) {
    if (child["role"] == "status" && child["label"] != "Syncing mail") return child["label"];
  }
  return "";
}

}  // namespace orvo::e2e
