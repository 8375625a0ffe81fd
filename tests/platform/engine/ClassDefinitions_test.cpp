// Every class of the game is defined once. Two definitions of one name in one namespace break the one-definition
// rule without a word from the compiler or linker when they sit in different files: objects of one are then
// built, copied or freed as the other (a remote car once had its camera values freed as the wrong type).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The file with preprocessor lines, comments, string and character literals (raw ones included) blanked out,
// line breaks kept.
std::string ClassDefinitionsCode(const std::string& text)
{
    std::string code;
    code.reserve(text.size());
    std::size_t i = 0;
    // Blanks a character but keeps line breaks, so that lines counted in the result agree with the
    // source.
    const auto keep = [&code](char c) { code.push_back(c == '\n' ? '\n' : ' '); };
    while (i < text.size()) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // True when nothing but blanks precedes the "#" on its line: the last non-blank character
        // written so far is the last line break, or neither exists. The test looks at the output,
        // so a block comment ahead of the "#" already counts as blank. A line break after a
        // backslash continues the directive.
        if (c == '#' && code.find_last_not_of(" \t") == (code.empty() ? std::string::npos : code.rfind('\n'))) {
            while (i < text.size() && !(text[i] == '\n' && text[i - 1] != '\\')) keep(text[i++]);
        } else if (c == '/' && next == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && next == '*') {
            // An unterminated comment blanks the rest of the text.
            const std::size_t end = text.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (; i < stop; ++i) keep(text[i]);
        } else if (c == 'R' && next == '"' && (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            // The characters between the quote and the parenthesis are the delimiter, and the
            // literal ends only at that same delimiter: R"x(a)x" closes at )x". Quotes and
            // backslashes inside have no meaning, so this branch has to come before the one for
            // ordinary strings.
            const std::size_t open = text.find('(', i + 2);
            const std::string close = ")" + text.substr(i + 2, open - (i + 2)) + "\"";
            const std::size_t end = text.find(close, open);
            const std::size_t stop = end == std::string::npos ? text.size() : end + close.size();
            for (; i < stop; ++i) keep(text[i]);
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            // An apostrophe right after a hex digit does not get here, because it is a digit
            // separator as in 15'000. The loop below also stops at a line break, so an unclosed
            // quote cannot swallow the lines after it.
            keep(text[i++]);
            while (i < text.size() && text[i] != c && text[i] != '\n') {
                // A backslash is consumed together with the character after it, so an escaped
                // quote does not end the literal.
                if (text[i] == '\\') keep(text[i++]);
                if (i < text.size()) keep(text[i++]);
            }
            if (i < text.size()) keep(text[i++]);
        } else {
            code.push_back(c);
            ++i;
        }
    }
    return code;
}

struct ClassDefinition {
    std::string name;    // with its namespaces; a file-local one with its file
    std::string where;   // file:line
};

// Follows namespaces, class bodies and other braces; a class or struct head at namespace scope (not a forward
// declaration, a template parameter, a specialisation, an elaborated type or an enum) is a definition.
std::vector<ClassDefinition> ClassDefinitionsIn(const std::filesystem::path& file, const std::string& relative)
{
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string code = ClassDefinitionsCode(buffer.str());
    // The character before the keyword may not be "<" or ",", which rules out template parameters.
    // After the name only "final", a base list or the end may follow, so "struct hash<Foo>" does
    // not match, while "template <class T> struct Box : Base" yields Box. The end of the text
    // stands for the opening brace, which is never part of the statement.
    static const std::regex head(R"((^|[^<,(\w:])\s*\b(?:class|struct|union)\s+((?:\w+::)*\w+)\s*(final\s*)?(?=[:{]|$))");
    // The name group stays unmatched for an unnamed namespace.
    static const std::regex namespaceHead(R"(\bnamespace\s*((?:\w+::)*\w+)?\s*$)");
    static const std::regex externHead(R"(\bextern\s*$)");
    static const std::regex enumHead(R"(\benum\s+(?:class|struct)\b)");
    enum class Kind { Namespace, Class, Other };
    struct Scope {
        Kind kind;
        std::string name;
    };
    // One entry for each brace that is open at this point, innermost last.
    std::vector<Scope> open;
    std::vector<ClassDefinition> found;
    int line = 1;
    std::string statement;   // the text since the last brace or semicolon
    for (const char c : code) {
        if (c == '\n') ++line;
        if (c != '{' && c != ';' && c != '}') {
            // Line breaks become spaces, so a head spread over several lines is matched like one
            // on a single line.
            statement.push_back(c == '\n' ? ' ' : c);
            continue;
        }
        if (c == '{') {
            std::smatch match;
            // With nothing open this is true as well, so the global namespace counts.
            const bool atNamespaceScope =
                std::all_of(open.begin(), open.end(), [](const Scope& s) { return s.kind == Kind::Namespace; });
            // The patterns are anchored at the end, so trailing spaces have to go. A statement of
            // spaces alone becomes empty, because npos + 1 wraps to 0.
            const std::string trimmed = statement.substr(0, statement.find_last_not_of(' ') + 1);
            // These plain searches spare the slower regular expressions for the many braces that
            // open neither a namespace nor a class.
            const bool mentionsNamespace = trimmed.find("namespace") != std::string::npos;
            const bool mentionsClass = trimmed.find("class") != std::string::npos || trimmed.find("struct") != std::string::npos ||
                                       trimmed.find("union") != std::string::npos;
            if (mentionsNamespace && std::regex_search(trimmed, match, namespaceHead) && trimmed.find("using") == std::string::npos) {
                // An unnamed namespace takes its file as its name, so equal names that are local
                // to different files do not collide.
                open.push_back({Kind::Namespace, match[1].matched ? match[1].str() : "(" + relative + ")"});
            } else if (trimmed.find("extern") != std::string::npos && std::regex_search(trimmed, externHead)) {
                // The "C" of a linkage block was blanked as a string, so the head ends in
                // "extern". The empty name adds no qualifier, and classes inside still count as
                // being at namespace scope.
                open.push_back({Kind::Namespace, ""});
            } else if (mentionsClass && trimmed.find('(') == std::string::npos && trimmed.find('=') == std::string::npos &&
                       !std::regex_search(trimmed, enumHead) && std::regex_search(trimmed, match, head)) {
                if (atNamespaceScope) {
                    std::string name;
                    for (const Scope& s : open)
                        if (!s.name.empty()) name += s.name + "::";
                    // The line is that of the opening brace, which can come after the line with
                    // the name.
                    found.push_back({name + match[2].str(), relative + ":" + std::to_string(line)});
                }
                // Nested classes are pushed without being recorded, so that their closing brace
                // removes the right entry.
                open.push_back({Kind::Class, match[2]});
            } else {
                // Functions, enums and initialisers land here, which keeps classes inside function
                // bodies out of the result.
                open.push_back({Kind::Other, ""});
            }
        }
        // Both branches of an #if stay in the text, so braces need not balance; a surplus closing
        // brace must not pop an empty stack.
        if (c == '}' && !open.empty()) open.pop_back();
        statement.clear();
    }
    return found;
}
}  // namespace

TEST(ClassDefinitions, EveryGameClassIsDefinedOnce)
{
    const std::filesystem::path here(TORVANE_TEST_DATA_DIR);   // tests/platform/engine
    // Three steps up, one for each of engine, platform and tests. The check below stops the test
    // if that does not lead to the root.
    const std::filesystem::path root = here.parent_path().parent_path().parent_path();
    ASSERT_TRUE(std::filesystem::exists(root / "platform" / "engine.h")) << root;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with("build") || name.starts_with(".") || name == "tests" || name == "bench")) {
            // Skipping the entry alone would still let the iterator descend into the directory.
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes it repeatable which definition is reported as
    // the earlier one.
    std::sort(files.begin(), files.end());
    std::map<std::string, ClassDefinition> first;
    std::size_t definitions = 0;
    for (const std::filesystem::path& file : files) {
        const std::string relative = std::filesystem::relative(file, root).string();
        for (const ClassDefinition& definition : ClassDefinitionsIn(file, relative)) {
            ++definitions;
            // The first definition stays in the map, and a later one of the same name comes back
            // with fresh false.
            const auto [earlier, fresh] = first.emplace(definition.name, definition);
            // Cuts the line number off "file:line". Repeats within one file are allowed, as
            // happens when two #if branches each define the class.
            const std::string earlierFile = earlier->second.where.substr(0, earlier->second.where.rfind(':'));
            EXPECT_TRUE(fresh || earlierFile == relative)
                << definition.name << " is defined at " << definition.where << " and at " << earlier->second.where;
        }
    }
    // Without a lower bound, a scan that matched nothing would pass.
    EXPECT_GT(definitions, 100u) << "the scan found the classes of the game";
}
