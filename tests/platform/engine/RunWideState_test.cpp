#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_wide_state.h"

namespace {
class FirstCounter {
public:
    static inline int value = 5;
    static void ResetForNewRun() { value = 0; }
    TORVANE_RUN_WIDE_STATE(FirstCounter);
};

class SecondCounter {
public:
    static inline int value = 7;
    static void ResetForNewRun() { value = 0; }
    TORVANE_RUN_WIDE_STATE(SecondCounter);
};

// A class that declares ResetForNewRun in a source file, and whether that file joins it to the list.
struct Declaration {
    std::string where;
    std::string className;
    bool joined = false;
};

// Follows the braces of a C++ file closely enough to name the class around each line: a class or struct head
// (not a forward declaration, a template parameter or an enum) names the next brace it opens.
class ClassTracker {
public:
    void Read(const std::string& line)
    {
        static const std::regex head(R"((?:^|[^<,\w])\s*(?:class|struct)\s+(\w+)\b(?!\s*;))");
        static const std::regex enumHead(R"(\benum\s+(?:class|struct)\b)");
        std::smatch match;
        if (!std::regex_search(line, enumHead) && std::regex_search(line, match, head)) pending = match[1];
        for (const char c : line) {
            if (c == ';') pending.clear();   // a class head has none before its brace
            if (c == '{') {
                open.push_back(pending);
                pending.clear();
            }
            if (c == '}' && !open.empty()) open.pop_back();
        }
    }
    std::string Current() const { return open.empty() ? std::string() : open.back(); }

private:
    std::string pending;
    std::vector<std::string> open;
};

std::vector<Declaration> DeclarationsIn(const std::filesystem::path& file)
{
    static const std::regex declares(R"(\bvoid\s+ResetForNewRun\s*\()");
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::vector<Declaration> found;
    ClassTracker tracker;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find("//"));
        if (std::regex_search(line, declares)) {
            const std::string name = tracker.Current();
            const bool joined = text.find("TORVANE_RUN_WIDE_STATE(" + name + ")") != std::string::npos;
            found.push_back({file.string() + ":" + std::to_string(number), name, joined});
        }
        tracker.Read(line);
    }
    return found;
}

// The game's sources: every folder of the tree but the build outputs, the tests and the benchmarks.
std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with("build") || name.starts_with(".") || name == "tests" ||
                                   name == "bench")) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

TEST(RunWideState, ResetAllResetsEveryMemberAndAMemberJoinsOnce)
{
    EXPECT_TRUE(RunWideState::Join("FirstCounter", [] { FirstCounter::value = -1; }));
    FirstCounter::value = 5;
    SecondCounter::value = 7;
    RunWideState::ResetAll();
    EXPECT_EQ(FirstCounter::value, 0) << "the first reset a name joined with stays";
    EXPECT_EQ(SecondCounter::value, 0);
    const std::vector<std::string> members = RunWideState::Members();
    EXPECT_EQ(std::count(members.begin(), members.end(), "FirstCounter"), 1);
    EXPECT_TRUE(std::is_sorted(members.begin(), members.end()));
}

// A class with a ResetForNewRun that does not join would keep its state from one test into the next, and from
// one run into the next.
TEST(RunWideState, EveryClassWithAResetForNewRunJoins)
{
    const std::filesystem::path here(TORVANE_TEST_DATA_DIR);   // tests/platform/engine
    const std::filesystem::path root = here.parent_path().parent_path().parent_path();
    ASSERT_TRUE(std::filesystem::exists(root / "platform" / "run_wide_state.h")) << root;
    std::vector<Declaration> declarations;
    for (const std::filesystem::path& file : SourceFiles(root)) {
        for (Declaration& found : DeclarationsIn(file)) declarations.push_back(std::move(found));
    }
    EXPECT_GE(declarations.size(), 2u) << "the scan found the classes of the game";
    // The list goes by class name: a second class of a taken name would keep its state.
    std::map<std::string, std::string> firstOfName;
    for (const Declaration& declaration : declarations) {
        const auto [first, fresh] = firstOfName.emplace(declaration.className, declaration.where);
        EXPECT_TRUE(fresh || first->second.substr(0, first->second.rfind(':')) ==
                                 declaration.where.substr(0, declaration.where.rfind(':')))
            << declaration.where << ": " << declaration.className << " is also the name of the class at "
            << first->second;
    }
    for (const Declaration& declaration : declarations) {
        EXPECT_FALSE(declaration.className.empty()) << declaration.where << ": no class around it";
        EXPECT_TRUE(declaration.joined) << declaration.where << ": " << declaration.className
                                        << " has a ResetForNewRun but no TORVANE_RUN_WIDE_STATE("
                                        << declaration.className << ") beside it";
    }
}
