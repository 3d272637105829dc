// The file dialogs' name field: the name it offers, and Tab completion.
#include "core/config_model.h"
#include "editor/file_dialogs.h"
#include "editor/main_loop.h"
#include "editor/name_field.h"
#include "support/harness.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class NameField : public ::testing::Test {
protected:
    Editor ed;
    RecordingBackend& user = ed.keys;
    ScratchDirectory scratch{"vex8-name", ScratchDirectory::Enter};

    void SetUp() override
    {
        user.recording = true;
        editorShow();
    }

    static void touch(const fs::path& p) { std::ofstream(p).put('x'); }

    // Runs one dialog on the keys (plain codes; 0 sends an arrow) and returns
    // the field as it stood when the last key was read, trailing blanks removed.
    std::string field(bool (*dialog)(), const std::vector<int>& keys)
    {
        for (int k : keys) k == 0 ? user.ext(key::Left) : user.key(k);
        user.waits.clear();
        if (!untilKeysRunOut(dialog).has_value()) ADD_FAILURE() << "the dialog waited for more keys";
        std::string f = textIn(user.waits.back(), 35, 18, 34);
        f.erase(f.find_last_not_of(' ') + 1);
        return f;
    }

    static std::vector<int> keysOf(const std::string& s, std::vector<int> then = {})
    {
        std::vector<int> k(s.begin(), s.end());
        k.insert(k.end(), then.begin(), then.end());
        return k;
    }
};

}  // namespace

TEST_F(NameField, TheDialogsOfferTheLastNameTaken)
{
    // F2 takes a.cfg: F4 offers it, the cursor after it, and Enter loads it.
    EXPECT_EQ(field(writeCFGtoFile, keysOf("a.cfg", {key::Enter})), "a.cfg");
    user.key(key::Enter);
    user.waits.clear();
    grows = 3;
    readCFGfromFile();
    EXPECT_EQ(textIn(user.waits[0], 35, 18, 6), "a.cfg ");
    EXPECT_EQ(cellIn(user.waits[0], 35, 18).attr, 0x07);
    EXPECT_EQ(grows, 12) << "a.cfg loaded";

    // Esc keeps the name before; N at the overwrite question does not.
    EXPECT_EQ(field(readCFGfromFile, keysOf("zz", {key::Esc})), "zz");
    EXPECT_EQ(field(writeCFGtoFile, {key::Esc}), "a.cfg") << "offered after Esc";
    touch("b.cfg");
    field(writeCFGtoFile, keysOf("b.cfg", {key::Enter, 'n'}));
    EXPECT_EQ(field(readCFGfromFile, {key::Esc}), "b.cfg");

    // The command line's FILE, and one the field cannot hold.
    offerFileName("start.cfg");
    EXPECT_EQ(field(writeCFGtoFile, {key::Esc}), "start.cfg");
    offerFileName(std::string(35, 'x').c_str());
    EXPECT_EQ(field(writeCFGtoFile, {key::Esc}), "");
}

TEST_F(NameField, TheFirstCharacterTypedStartsANewName)
{
    struct Case {
        const char* name;
        std::vector<int> keys;  // before Enter
        const char* taken;
    };
    const Case cases[] = {
        {"Enter takes it as it stands", {}, "abcdef"},
        {"a character clears the field", {'x'}, "x"},
        {"only the first one", {'x', 'y'}, "xy"},
        {"Backspace first edits in place", {key::Backspace, key::Backspace, 'X'}, "abcdXf"},
        {"an ignored arrow keeps the name offered", {0, 'x'}, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offerFileName("abcdef");
        std::vector<int> keys = c.keys;
        keys.push_back(key::Esc);
        field(readCFGfromFile, keys);
        keys.back() = key::Enter;
        offerFileName("abcdef");
        field(writeCFGtoFile, keys);
        EXPECT_EQ(std::string(g_buf), c.taken);
        EXPECT_TRUE(fs::remove(c.taken)) << "saved under that name";
    }
}

TEST_F(NameField, TabCompletesAgainstTheFileSystem)
{
    for (const char* f :
         {"alpha.cfg", "alpine.cfg", "beta.cfg", "cfgs/one.cfg", ".hidden.cfg", "\xC3\xA9t\xC3\xA9.cfg",
          "gamma.cfg", "gamma.cfg.bak", "x\x1b.cfg", "x\a.cfg", "x\x7f.cfg", "x.cfg ", "x\xE2\x98\xBA.cfg"}) {
        fs::create_directories(fs::path(f).parent_path().empty() ? "." : fs::path(f).parent_path());
        touch(f);
    }
    struct Case {
        const char* name;
        const char* typed;
        int tabs;
        const char* shown;
    };
    const Case cases[] = {
        {"one match", "b", 1, "beta.cfg"},
        {"several: their common prefix", "al", 1, "alp"},
        {"a further Tab shows the first", "al", 2, "alpha.cfg"},
        {"then the next", "al", 3, "alpine.cfg"},
        {"and round again", "al", 4, "alpha.cfg"},
        {"a directory ends in /", "c", 1, "cfgs/"},
        {"and completes on inside it", "c", 2, "cfgs/one.cfg"},
        {"no match changes nothing", "zz", 1, "zz"},
        {"a prefix that is itself a match", "g", 1, "gamma.cfg"},
        {"is not shown again by the next Tab", "g", 2, "gamma.cfg.bak"},
        {"but comes round in turn", "g", 3, "gamma.cfg"},
        {"hidden names only after a dot", ".", 1, ".hidden.cfg"},
        {"names in code page 437", "\x82", 1, "\x82t\x82.cfg"},
        // ESC, BEL and DEL would read back as glyphs, a trailing blank not at
        // all; U+263A is the glyph of code 1.
        {"only names that read back as themselves", "x", 1, "x\x01.cfg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offerFileName("");
        std::vector<int> keys = keysOf(c.typed);
        for (int i = 0; i < c.tabs; ++i) keys.push_back(key::Tab);
        keys.push_back(key::Esc);
        EXPECT_EQ(field(readCFGfromFile, keys), c.shown);
    }
    // Typing goes on after the completion, which Enter then takes.
    offerFileName("");
    field(readCFGfromFile, {'b', key::Tab, '!', key::Enter, ' '});
    EXPECT_EQ(std::string(g_buf), "beta.cfg!");
}
