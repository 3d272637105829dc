// The program on a pseudo-terminal of the test's own that speaks the kitty
// keyboard protocol: it answers the start-up questions as kitty does, and the
// test checks what the program switches (the flags pushed and popped,
// meta-sends-escape) and that keys arrive as the protocol sends them.
#include "platform/console/cp437.h"
#include "pty_session.h"
#include "support/scratch_directory.h"
#include "support/terminal_model.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

constexpr char kQueries[] = "\x1b[?1036$p\x1b[?u\x1b[c";
constexpr char kAnswers[] = "\x1b[?1036;2$y\x1b[?0u\x1b[?62;22c";
constexpr char kPushDisambiguate[] = "\x1b[>1u";
constexpr char kPushEveryKey[] = "\x1b[>11u";
constexpr char kPop[] = "\x1b[<u";
constexpr char kMetaOn[] = "\x1b[?1036h";
constexpr char kMetaOff[] = "\x1b[?1036l";
constexpr char kLeaveScreen[] = "\x1b[?1049l";  // xterm-256color's rmcup

// A kitty-like terminal with the program on it, in a scratch directory of
// its own. The lone Esc's wait is long (ESCDELAY), so that an Esc that acts at
// once can only be the protocol's.
class KittyTerminal : public ::testing::Test {
protected:
    KittyTerminal()
    {
        setenv("ESCDELAY", "5000", 1);
        session_ = std::make_unique<bench::PtySession>(VEX8CFG_SIM_PATH);
        unsetenv("ESCDELAY");
    }
    bench::PtySession& s() { return *session_; }

    // Reads until the output from `from` on holds `text`; false after `ms`.
    bool waitFor(const std::string& text, size_t from = 0, int ms = 5000)
    {
        const int64_t end = bench::monoUs() + int64_t(ms) * 1000;
        while (s().output().find(text, from) == std::string::npos) {
            if (bench::monoUs() >= end) return false;
            s().readUntilQuiet(5, 20);
        }
        return true;
    }
    size_t mark() const { return session_->output().size(); }
    // The screen as the terminal shows what the program sent so far, a line
    // a row (the program sends only what changed, so its text is read here,
    // not in what it sent).
    std::string screen()
    {
        const std::string& out = s().output();
        shown_.feed(std::string_view(out).substr(played_));
        played_ = out.size();
        std::string text;
        for (int r = 0; r < shown_.rows(); ++r) {
            for (int c = 0; c < shown_.cols(); ++c) appendUtf8(text, shown_.at(r, c).ch);
            text += '\n';
        }
        return text;
    }
    // Reads until the screen shows `text`; false after `ms`.
    bool waitForScreen(const std::string& text, int ms = 5000)
    {
        const int64_t end = bench::monoUs() + int64_t(ms) * 1000;
        while (screen().find(text) == std::string::npos) {
            if (bench::monoUs() >= end) return false;
            s().readUntilQuiet(5, 20);
        }
        return true;
    }
    // Sends bytes and waits until the screen shows `text`.
    bool answerOnScreen(const std::string& bytes, const std::string& text, int ms = 5000)
    {
        s().send(bytes);
        return waitForScreen(text, ms);
    }
    // Sends bytes and waits until the program has said `text` after them.
    bool answer(const std::string& bytes, const std::string& text, int ms = 5000)
    {
        const size_t from = mark();
        s().send(bytes);
        return waitFor(text, from, ms);
    }
    // Starts: the questions asked and answered, Esc at once switched on.
    void startUp()
    {
        ASSERT_TRUE(waitForScreen("Number of Rows"));
        ASSERT_TRUE(waitFor(kQueries)) << "the kitty query comes before the device attributes'";
        ASSERT_TRUE(answer(kAnswers, kPushDisambiguate));
        ASSERT_TRUE(waitFor(kMetaOn));
    }
    // Whether the program, on its way out, wrote `modes` back first, then
    // the rest of what gives the terminal back (the mouse off first), and
    // left its screen last of all.
    bool leftWith(const std::string& modes)
    {
        const std::string& out = s().output();
        const size_t at = out.rfind(modes + "\x1b[?1006l");
        return at != std::string::npos && out.find(kLeaveScreen, at) != std::string::npos
            && out.find(kPushDisambiguate, at) == std::string::npos;
    }

    // Sends bytes a piece at a time, reading what the program says meanwhile.
    void sendInPieces(const std::string& bytes)
    {
        constexpr size_t kPiece = 1 << 16;
        for (size_t at = 0; at < bytes.size(); at += kPiece) {
            s().send(std::string_view(bytes).substr(at, kPiece));
            s().readUntilQuiet(0, 1);
        }
    }
    ScratchDirectory scratch{"vex8-kitty", ScratchDirectory::Enter};

private:
    std::unique_ptr<bench::PtySession> session_;
    model::Terminal shown_{80, 25, model::loadTerminalType("xterm-256color").traits};
    size_t played_ = 0;
};

}  // namespace

TEST_F(KittyTerminal, EscAtOnceLoneModifiersHeardAndEverythingPoppedOnQuit)
{
    startUp();
    // Esc, as the protocol sends it, acts at once (the lone Esc would wait 5 s).
    ASSERT_TRUE(answerOnScreen("\x1b[27u", "QUIT - Are you Sure? (Y)", 1500));
    s().send("n");  // (any other key: the box goes)
    s().readUntilQuiet(100, 1000);

    // The keyboard picture hears a lone Left Ctrl and finds it; Enter gives it.
    ASSERT_TRUE(answer("\x1b[B\x1b[B\r", kPushEveryKey));
    ASSERT_TRUE(answer("\x1b[57442;5u\x1b[57442;1:3u\x1b[13u\x1b[13;1:3u", kPop));
    ASSERT_TRUE(waitForScreen("LEFT"));

    // The key test: Left Ctrl pressed and let go, and pressed again.
    ASSERT_TRUE(answer("\x1b[18~", kPushEveryKey));
    ASSERT_TRUE(waitForScreen("keys: kitty keyboard protocol"));
    ASSERT_TRUE(answerOnScreen("\x1b[57442;5u", "Left Ctrl \xe2\x86\x92 col 1 pin A, row 1 pin M"));
    ASSERT_TRUE(waitForScreen("1/1 tested"));
    s().send("\x1b[57442;1:3u");
    s().readUntilQuiet(100, 1000);
    EXPECT_EQ(screen().find("Left Ctrl x2"), std::string::npos) << "a key let go is no press";
    ASSERT_TRUE(answerOnScreen("\x1b[57442;5u", "Left Ctrl x2"));
    s().send("\x1b[57442;1:3u");
    // F7, in the protocol's form, ends the test: its flags are popped.
    ASSERT_TRUE(answer("\x1b[18~", kPop));
    size_t from = mark();
    s().send("\x1b[18;1:3~");  // let go after the flags went: no F7 for the main screen
    s().readUntilQuiet(100, 1000);
    EXPECT_EQ(s().output().find(kPushEveryKey, from), std::string::npos) << "the key test again";

    s().send("\x1b[27u");
    ASSERT_TRUE(waitForScreen("Quit WITHOUT SAVING? (Y)", 1500));
    s().send("y");
    int status = -1;
    ASSERT_TRUE(s().waitExit(5000, status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(leftWith(std::string(kPop) + kMetaOff));
}

TEST_F(KittyTerminal, ASignalDuringTheKeyTestPopsBothSetsOfFlags)
{
    startUp();
    ASSERT_TRUE(answer("\x1b[18~", kPushEveryKey));
    kill(s().pid(), SIGTERM);
    int status = -1;
    ASSERT_TRUE(s().waitExit(5000, status));
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_TRUE(leftWith(std::string(kPop) + kPop + kMetaOff));
}

// Replies far beyond their bounds while the file name is typed (a 10 MB
// answer to a clipboard query, a CSI of a million parameters): none of their
// bytes is a key, and the name typed after them is the name saved.
TEST_F(KittyTerminal, OverlongRepliesInTheNameFieldAreNoKeys)
{
    startUp();
    ASSERT_TRUE(answerOnScreen("\x1bOQ", "File Name :"));  // F2
    sendInPieces("\x1b]52;c;" + std::string(10 << 20, 'e') + "\a");
    std::string csi = "\x1b[";
    for (int i = 0; i < 1'000'000; ++i) csi += "1;";
    sendInPieces(csi + "1k");
    ASSERT_TRUE(answerOnScreen("z", "File Name : z "));
    s().send("\r");
    ASSERT_TRUE(waitForScreen("Number of Rows"));
    s().send("\x1b[27u");
    ASSERT_TRUE(waitForScreen("QUIT - Are you Sure? (Y)", 1500));
    s().send("y");
    int status = -1;
    ASSERT_TRUE(s().waitExit(5000, status));
    EXPECT_EQ(status, 0);
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch.path()))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"z"});
}
