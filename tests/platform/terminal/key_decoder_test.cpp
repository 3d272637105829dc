#include "platform/console/key_codes.h"
#include "platform/terminal/key_decoder.h"
#include "support/decode_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using term::KeyDecoder;

namespace {

// An extended key is two codes, a 0 and then its own: ext(72) is {0, 72}, the Up key.
std::vector<int> ext(int second) { return {0, second}; }

}  // namespace

// ---- Keys ---------------------------------------------------------------

struct KeyCase {
    const char* name;
    // A std::string rather than a char pointer, so that a case can hold a NUL byte when built with
    // an explicit length.
    std::string bytes;
    // Empty where the bytes must give no key at all.
    std::vector<int> codes;
};

TEST(KeyDecoder, TerminalSequencesBecomeConsoleCodes)
{
    // The second codes run from 59 to 68 for F1 to F10 and jump to 133 and 134 for F11 and F12. A
    // UTF-8 character becomes the byte of its glyph in the PC character set, so C3 A9 gives 130,
    // and one without a glyph there gives nothing. Where something is dropped, a letter after it
    // shows that exactly those bytes were consumed and the next key survived.
    const KeyCase cases[] = {
        {"up (normal)", "\x1b[A", ext(72)},
        {"down (application)", "\x1bOB", ext(80)},
        {"left", "\x1b[D", ext(75)},
        {"right", "\x1bOC", ext(77)},
        {"F1 (ss3)", "\x1bOP", ext(59)},
        {"F4 (ss3)", "\x1bOS", ext(62)},
        {"F1 (rxvt)", "\x1b[11~", ext(59)},
        {"F5", "\x1b[15~", ext(63)},
        {"F6", "\x1b[17~", ext(64)},
        {"F10", "\x1b[21~", ext(68)},
        {"F11", "\x1b[23~", ext(133)},
        {"F12", "\x1b[24~", ext(134)},
        {"F1 (linux console)", "\x1b[[A", ext(59)},
        {"F5 (linux console)", "\x1b[[E", ext(63)},
        {"home", "\x1b[H", ext(71)},
        {"home (vt)", "\x1b[1~", ext(71)},
        {"end", "\x1b[F", ext(79)},
        {"end (vt)", "\x1b[4~", ext(79)},
        {"page up", "\x1b[5~", ext(73)},
        {"page down", "\x1b[6~", ext(81)},
        {"insert", "\x1b[2~", ext(82)},
        {"delete", "\x1b[3~", ext(83)},
        {"enter", "\r", {13}},
        {"backspace 127", "\x7f", {8}},
        {"backspace 8", "\b", {8}},
        {"tab", "\t", {9}},
        {"lone esc", "\x1b", {27}},
        {"keypad plus", "\x1bOk", {'+'}},
        {"keypad enter", "\x1bOM", {13}},
        {"keypad 7", "\x1bOw", {'7'}},
        {"unknown sequence dropped", "\x1b[99~a", {'a'}},
        {"paste marker dropped", "\x1b[200~x", {'x'}},
        {"focus report dropped", "\x1b[Ib", {'b'}},
        {"unfinished sequence dropped", "\x1b[1;", {}},
        {"nul dropped", std::string("\0a", 2), {'a'}},
        {"plain text", "Ab+-", {'A', 'b', '+', '-'}},
        {"utf-8 letter", "\xc3\xa9", {130}},
        {"utf-8 picture", "\xe2\x98\xba", {1}},
        {"utf-8 house", "\xe2\x8c\x82", {127}},
        {"utf-8 box line", "\xe2\x95\x90", {205}},
        {"utf-8 without a glyph dropped",
         "\xe2\x82\xac"
         "z",
         {'z'}},
        {"broken utf-8 dropped",
         "\xe2\x98"
         "q",
         {'q'}},
        {"stray continuation dropped", "\x98q", {'q'}},
    };
    for (const KeyCase& c : cases) {
        // A new decoder for each case, so that no state passes between them. The true makes it
        // read bytes above 127 as UTF-8.
        KeyDecoder d(true);
        EXPECT_EQ(decodeAll(d, c.bytes), c.codes) << c.name;
    }
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceInsteadOfTakingItForEscAndLetters)
{
    KeyDecoder d(true);
    std::string pending = "\x1b";
    std::deque<uint8_t> out;
    // A lone Esc has its own result because, unlike other unfinished input, it is a complete key
    // if nothing follows.
    EXPECT_EQ(d.decode(pending, out), KeyDecoder::Rest::Escape);
    pending += "[";
    EXPECT_EQ(d.decode(pending, out), KeyDecoder::Rest::Partial);
    EXPECT_TRUE(out.empty());
    pending += "B";
    EXPECT_EQ(d.decode(pending, out), KeyDecoder::Rest::None);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), ext(80));

    out.clear();
    pending = "x\xe2\x98";  // a character cut in two
    EXPECT_EQ(d.decode(pending, out), KeyDecoder::Rest::Partial);
    // BB completes E2 98 to the filled smiley, code 2. The queue isn't cleared between the two
    // calls, so the comparison covers the x as well.
    pending += "\xbb";
    d.decode(pending, out);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{'x', 2}));
}

TEST(KeyDecoder, TerminalsOwnSequencesWinAndAreWaitedFor)
{
    KeyDecoder d(true);
    // Without this entry ESC [ P is a form of F1, as the key event cases further down show. The
    // added sequence has to win over that.
    d.addSequence("\x1b[P", {0, 83});  // a terminal whose Delete sends CSI P
    d.addSequence("\x1b[M~", {0, 59});
    EXPECT_EQ(decodeAll(d, "\x1b[P"), ext(83));
    std::string pending = "\x1b[M";  // could still become the longer one
    std::deque<uint8_t> out;
    EXPECT_EQ(d.decode(pending, out), KeyDecoder::Rest::Partial);
    // The added sequence is complete with this byte. Read as a legacy mouse report, which has
    // three bytes after ESC [ M, it would still lack two.
    pending += "~";
    d.decode(pending, out);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), ext(59));
}

TEST(KeyDecoder, EightBitLocaleTakesBytesAsLatin1)
{
    KeyDecoder d(false);
    // In Latin-1, E9 is an accented e (130) and A3 the pound sign (156). In UTF-8, E9 would open a
    // three-byte character instead.
    EXPECT_EQ(decodeAll(d,
                        "\xe9\xa3"
                        "a"),
              (std::vector<int>{130, 156, 'a'}));
    // Escape sequences are plain ASCII, so the choice of locale must not affect them.
    EXPECT_EQ(decodeAll(d, "\x1b[A"), ext(72));
}

TEST(KeyDecoder, ModifiedKeysAreExtendedKeysWithTheirPcCodes)
{
    // Alt with a letter gives the number of the key, not of the character, so y and Y are both 21.
    // Esc twice is Alt+Esc, unless the second Esc begins a sequence: then the whole is an Alt
    // chord with no code and goes. In modifier parameters 5 is 1 + 4, Ctrl alone, and Ctrl+Left is
    // 115. A mixture has no code of its own and falls back to the plain key: 6 is 1 + 1 + 4, Shift
    // and Ctrl, and F1 stays 59.
    const KeyCase cases[] = {
        // Esc and a character sent together: Alt with that key.
        {"alt+y", "\x1by", ext(21)},
        {"alt+Y", "\x1bY", ext(21)},
        {"alt+q, alt+m", "\x1bq\x1bm", {0, 16, 0, 50}},
        {"alt+enter", "\x1b\r", ext(28)},
        {"alt+backspace", "\x1b\x7f", ext(14)},
        {"alt+tab", "\x1b\t", ext(165)},
        {"alt+esc", "\x1b\x1b", ext(1)},
        {"alt+1, alt+0",
         "\x1b"
         "1\x1b"
         "0",
         {0, 120, 0, 129}},
        {"alt+= and alt+/", "\x1b=\x1b/", {0, 131, 0, 53}},
        {"alt+[ alone", "\x1b[", ext(26)},
        {"alt+O alone", "\x1bO", ext(24)},
        {"alt+control code dropped", "\x1b\x01z", {'z'}},
        {"alt+shifted symbol dropped", "\x1b!z", {'z'}},
        {"alt+utf-8 character dropped whole", "\x1b\xc3\xa9z", {'z'}},
        {"alt+arrow as esc and a sequence dropped", "\x1b\x1b[Az", {'z'}},
        {"alt+esc then a letter", "\x1b\x1bz", {0, 1, 'z'}},
        // xterm modifier parameters: 1 + (1 Shift, 2 Alt, 4 Ctrl).
        {"ctrl+left", "\x1b[1;5D", ext(115)},
        {"ctrl+up", "\x1b[1;5A", ext(141)},
        {"alt+down", "\x1b[1;3B", ext(160)},
        {"alt+home", "\x1b[1;3H", ext(151)},
        {"shift+right is right", "\x1b[1;2C", ext(77)},
        {"ctrl+alt+left is left", "\x1b[1;7D", ext(75)},
        {"shift+F1 (csi)", "\x1b[1;2P", ext(84)},
        {"ctrl+F4 (ss3)", "\x1bO5S", ext(97)},
        {"alt+F2 (ss3 with 1;)", "\x1bO1;3Q", ext(105)},
        {"shift+F5", "\x1b[15;2~", ext(88)},
        {"ctrl+F10", "\x1b[21;5~", ext(103)},
        {"alt+F10", "\x1b[21;3~", ext(113)},
        {"shift+F11", "\x1b[23;2~", ext(135)},
        {"ctrl+F12", "\x1b[24;5~", ext(138)},
        {"alt+F12", "\x1b[24;3~", ext(140)},
        {"ctrl+delete", "\x1b[3;5~", ext(147)},
        {"alt+page down", "\x1b[6;3~", ext(161)},
        {"shift+insert is insert", "\x1b[2;2~", ext(82)},
        {"shift+ctrl+F1 is F1", "\x1b[1;6P", ext(59)},
        {"shift+tab stays", "\x1b[Z", ext(15)},
    };
    for (const KeyCase& c : cases) {
        KeyDecoder d(true);
        EXPECT_EQ(decodeAll(d, c.bytes), c.codes) << c.name;
    }
}

TEST(KeyDecoder, EscSettledBeforeTheNextCharacterArrivesStaysEsc)
{
    // What the backend does once the lone Esc has waited its time: it is the
    // Esc key, and a letter typed after it is that letter, not Alt with it.
    KeyDecoder d(true);
    std::string pending = "\x1b";
    std::deque<uint8_t> out;
    EXPECT_EQ(d.decode(pending, out), KeyDecoder::Rest::Escape);
    EXPECT_TRUE(out.empty());
    // Settling has to queue 27 and take the Esc out of pending. If it stayed there, the y added
    // next would turn it into Alt+Y, {0, 21}.
    d.decode(pending, out, true);
    pending += "y";
    d.decode(pending, out);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{27, 'y'}));
}

// ---- Mouse reports ------------------------------------------------------

namespace {

// Negative, so it can't equal a key code, since those come from a queue of uint8_t.
constexpr int kReport = -1;  // where a report came among the keys

// A decoder whose mouse sink marks each report's place in the key stream.
struct MouseDecoder {
    KeyDecoder d{true};
    // The queue of the feed call in progress. It is a local of feed, so this pointer may be used
    // only while that call runs.
    std::deque<uint8_t>* out = nullptr;
    std::vector<int> stream;
    std::vector<KeyDecoder::MouseReport> reports;
    MouseDecoder()
    {
        // The callback holds this object's address, so a MouseDecoder must not be copied or moved:
        // the copy's decoder would go on filling the original.
        d.onMouse([this](const KeyDecoder::MouseReport& r) {
            // Moves the keys decoded so far into stream first. Otherwise they would be listed
            // after a report that they came before.
            flush();
            stream.push_back(kReport);
            reports.push_back(r);
        });
    }
    void flush()
    {
        stream.insert(stream.end(), out->begin(), out->end());
        out->clear();
    }
    KeyDecoder::Rest feed(std::string& pending)
    {
        std::deque<uint8_t> keys;
        // Set before decode runs, because the mouse callback reaches the queue through it.
        out = &keys;
        const auto rest = d.decode(pending, keys);
        // Picks up the keys that came after the last report, or all of them if there was none.
        flush();
        return rest;
    }
};

}  // namespace

// The button number carries flags: 4 Shift, 8 Alt, 16 Ctrl, 32 motion and 64 wheel. Any of the
// three modifiers sets the same last field of the report, so 5 is button 1 with Shift and 10 is
// button 2 with Alt, both true. 80 is 64 + 16, wheel up with Ctrl. Releases, motion and the
// sideways wheel step 66 yield no report.
TEST(KeyDecoder, MouseReportsSgrAndLegacy)
{
    using K = con::MouseKind;
    using R = KeyDecoder::MouseReport;
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> stream;
        std::vector<R> reports;
    };
    // The legacy form sends button, column and row as single bytes with 32 added: a space is
    // button 0, * (42) is column 10 and % (37) is row 5. FF therefore stands for column 223, the
    // furthest it can reach, while the SGR form writes its numbers out in decimal and can say 300.
    // A legacy # is 35 - 32 = 3, a release.
    const Case cases[] = {
        {"SGR left press", "\x1b[<0;10;5M", {kReport}, {{K::Press, 0, 10, 5}}},
        {"SGR release", "\x1b[<0;10;5m", {}, {}},
        {"SGR right press past column 223", "\x1b[<2;300;40M", {kReport}, {{K::Press, 2, 300, 40}}},
        {"SGR presses with Ctrl, Shift, Alt",
         "\x1b[<16;3;4M\x1b[<5;3;4M\x1b[<10;3;4M",
         {kReport, kReport, kReport},
         {{K::Press, 0, 3, 4, true}, {K::Press, 1, 3, 4, true}, {K::Press, 2, 3, 4, true}}},
        {"SGR wheel with Ctrl", "\x1b[<80;1;2M", {kReport}, {{K::WheelUp, 0, 1, 2, true}}},
        {"SGR motion", "\x1b[<32;3;4M\x1b[<35;3;4M", {}, {}},
        {"SGR wheel",
         "\x1b[<64;1;2M\x1b[<65;7;8M\x1b[<66;1;2M",
         {kReport, kReport},
         {{K::WheelUp, 0, 1, 2}, {K::WheelDown, 0, 7, 8}}},
        {"legacy press", "\x1b[M *%", {kReport}, {{K::Press, 0, 10, 5}}},
        {"legacy press with Ctrl", "\x1b[M0*%", {kReport}, {{K::Press, 0, 10, 5, true}}},
        {"legacy release", "\x1b[M#*%", {}, {}},
        {"legacy wheel down", "\x1b[Ma!!", {kReport}, {{K::WheelDown, 0, 1, 1}}},
        {"legacy column 223", "\x1b[M\"\xff!", {kReport}, {{K::Press, 2, 223, 1}}},
        {"among keys",
         "a\x1b[<0;2;3Mb\x1b[M !!\x1b[A",
         {'a', kReport, 'b', kReport, 0, key::Up},
         {{K::Press, 0, 2, 3}, {K::Press, 0, 1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MouseDecoder m;
        std::string pending = c.bytes;
        EXPECT_EQ(m.feed(pending), KeyDecoder::Rest::None);
        EXPECT_EQ(m.stream, c.stream);
        EXPECT_EQ(m.reports, c.reports);
    }
}

TEST(KeyDecoder, MouseReportSplitAcrossReadsIsWaitedFor)
{
    // In the legacy string the comma (44) is column 12 and the apostrophe (39) row 7, so both
    // forms describe the same press.
    for (std::string whole : {"\x1b[<0;12;7Mz", "\x1b[M ,'z"}) {
        // Stops two bytes short of the end. One cut later the whole report would be in the first
        // part, and there would be nothing left to wait for.
        for (size_t cut = 1; cut + 1 < whole.size(); ++cut) {
            // The Esc is left off so that a failure message doesn't send a live sequence to the
            // terminal.
            SCOPED_TRACE(testing::Message() << "cut after " << cut << " bytes of " << whole.substr(1));
            MouseDecoder m;
            std::string pending = whole.substr(0, cut);
            // Not compared with Partial, since the cut after one byte leaves a lone Esc, which has
            // its own result.
            EXPECT_NE(m.feed(pending), KeyDecoder::Rest::None);
            EXPECT_TRUE(m.stream.empty());
            pending += whole.substr(cut);
            m.feed(pending);
            EXPECT_EQ(m.stream, (std::vector<int>{kReport, 'z'}));
            // Fatal on failure, because the next lines index the vector.
            ASSERT_EQ(m.reports.size(), 1u);
            EXPECT_EQ(m.reports[0].col, 12);
            EXPECT_EQ(m.reports[0].row, 7);
        }
    }
}

TEST(KeyDecoder, WithoutASinkMouseReportsAreDroppedWhole)
{
    KeyDecoder d(true);
    // The three bytes after ESC [ M belong to the report even when nobody wants it. If only the
    // opening were skipped, a space and two exclamation marks would arrive as typed keys.
    EXPECT_EQ(decodeAll(d, "\x1b[<0;10;5Mq\x1b[M !!r"), (std::vector<int>{'q', 'r'}));
}

// ---- Strings the terminal sends unasked ---------------------------------

TEST(KeyDecoder, TerminalStringsAreDroppedWholeWithTheKeysAroundThemKept)
{
    struct Case {
        const char* name;
        std::string string;
        bool utf8 = true;
    };
    // Where UTF-8 is on, 9C ends a string when it stands alone or follows C2, but not as the tail
    // of another character: C5 9C is one letter of a title. In an 8-bit locale a 9C is the
    // terminator outright. The control bytes CAN (18) and SUB (1A) also end a string, and are
    // swallowed with it.
    const Case cases[] = {
        {"OSC, BEL", "\x1b]11;rgb:1e1e/1e1e/2e2e\a"},
        {"OSC, ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"},
        {"DCS", "\x1bP1$r0;1m\x1b\\"},
        {"DCS version", "\x1bP>|xterm(390)\x1b\\"},
        {"APC", "\x1b_Gi=31;OK\x1b\\"},
        {"PM", "\x1b^private\x1b\\"},
        {"SOS", "\x1bXanything at all\x1b\\"},
        {"OSC, 8-bit",
         "\x9d"
         "11;rgb:0/0/0\x9c"},
        {"DCS, 8-bit",
         "\x90"
         "1$r0m\x9c"},
        {"APC, 8-bit", "\x9fGi=1;OK\x9c"},
        {"PM, 8-bit", "\x9ex\x9c"},
        {"SOS, 8-bit", "\x98x\x9c"},
        {"OSC, 8-bit as UTF-8",
         "\xc2\x9d"
         "11;rgb:0/0/0\xc2\x9c"},
        {"DCS, 8-bit as UTF-8, ended by 7-bit ST",
         "\xc2\x90"
         "1$r\x1b\\"},
        {"8-bit in an 8-bit locale",
         "\x9d"
         "0;title \xe9\x9c",
         false},
        {"a UTF-8 title holding the byte of ST", "\x1b]2;\xc5\x9c\a"},
        {"cancelled by CAN", "\x1b]2;abc\x18"},
        {"cancelled by SUB", "\x1bP0;1q#0\x1a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = "a" + c.string + "b\x1b[A";
        // The keys on both sides must survive, which shows that the string took neither too little
        // nor too much.
        const std::vector<int> keys = {'a', 'b', 0, key::Up};
        KeyDecoder whole(c.utf8);
        EXPECT_EQ(decodeAll(whole, bytes), keys);
        // However the bytes are split, the keys are the same and nothing of
        // the string comes early.
        for (size_t cut = 1; cut < bytes.size(); ++cut) {
            KeyDecoder d(c.utf8);
            std::string pending = bytes.substr(0, cut);
            std::deque<uint8_t> out;
            // The result isn't checked, as it depends on the cut: after the a alone nothing waits,
            // inside the string something does. The hard cuts come just after the opening. ESC X
            // would be Alt+X if nothing followed, so it has to stay in pending until the next byte
            // decides.
            d.decode(pending, out);
            pending += bytes.substr(cut);
            d.decode(pending, out);
            EXPECT_EQ(std::vector<int>(out.begin(), out.end()), keys) << "cut after " << cut;
        }
    }
}

TEST(KeyDecoder, AnEscInsideAStringEndsItAndBeginsWhatFollows)
{
    KeyDecoder d(true);
    // The 7-bit terminator is itself ESC and a backslash, so an Esc inside a string is judged by
    // the byte after it. Here that is [, so the string is given up and the same Esc opens the Down
    // sequence.
    EXPECT_EQ(decodeAll(d, "\x1b]11;rgb:1e\x1b[Bz"), (std::vector<int>{0, key::Down, 'z'}));
}

TEST(KeyDecoder, AStringThatNeverEndsHoldsNothingBack)
{
    // Settled after its wait, it goes whole, and keys typed later arrive.
    KeyDecoder d(true);
    std::string pending = "q\x1b]11;rgb:1e1e/1e";
    std::deque<uint8_t> out;
    EXPECT_EQ(d.decode(pending, out), KeyDecoder::Rest::Partial);
    // The string has to leave pending altogether. If its opening stayed, the r added next would be
    // taken as more of its text.
    d.decode(pending, out, true);
    pending += "r";
    d.decode(pending, out);
    EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{'q', 'r'}));

    // One that keeps coming is cut at its bound: no more waits, and what
    // follows is read as keys again.
    for (std::string opening : {"\x1b]52;c;",
                                "\x9d"
                                "52;c;"}) {
        KeyDecoder e(true);
        // Fills the string to exactly kMaxTerminalString bytes with the opening counted in, and
        // gives it no terminator.
        pending = opening + std::string(term::kMaxTerminalString - opening.size(), 'x');
        out.clear();
        // None and not Partial: at the bound the string is thrown away, so the caller has nothing
        // to wait for.
        EXPECT_EQ(e.decode(pending, out), KeyDecoder::Rest::None);
        EXPECT_TRUE(out.empty());
        pending += "\x1b[A";
        e.decode(pending, out);
        EXPECT_EQ(std::vector<int>(out.begin(), out.end()), ext(key::Up));
    }
}

TEST(KeyDecoder, EscWithBracketOrPIsStillAnAltChordWhereNoStringCanBegin)
{
    // What follows the opening decides. ESC ] with a digit after it began a string in the cases
    // above, but no string begins with x there, so this is Alt+] and then a letter. ESC X is a
    // chord only when nothing comes after it, and Alt with _ has no code, so it gives nothing.
    const KeyCase cases[] = {
        {"Alt+] alone", "\x1b]", ext(key::AltRightBracket)},
        {"Alt+] and a letter", "\x1b]x", {0, key::AltRightBracket, 'x'}},
        {"Alt+P and a letter", "\x1bPx", {0, key::AltLetter('p'), 'x'}},
        {"Alt+X alone", "\x1bX", ext(key::AltLetter('x'))},
        {"Alt with _ alone: no chord", "\x1b_", {}},
    };
    for (const KeyCase& c : cases) {
        KeyDecoder d(true);
        EXPECT_EQ(decodeAll(d, c.bytes), c.codes) << c.name;
    }
}

TEST(KeyDecoder, TheTerminalsAnswersAreNoKeys)
{
    using R = KeyDecoder::Reply;
    KeyDecoder d(true);
    std::vector<R> replies;
    // The answers are collected in order, apart from the key codes that decodeAll returns.
    d.onReply([&](const R& r) { replies.push_back(r); });
    // The question mark after CSI marks these as answers, and the ending tells them apart: u, $y
    // or c. Of the two c's in a row the first ends the device attributes and the second is a typed
    // letter. The last answer has flags 0 and must still be reported, not taken for a missing one.
    EXPECT_EQ(decodeAll(d, "a\x1b[?1u\x1b[?1036;2$yb\x1b[?62;22cc\x1b[?0u"),
              (std::vector<int>{'a', 'b', 'c'}));
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0].kind, R::KittyFlags);
    EXPECT_EQ(replies[0].value, 1);
    EXPECT_EQ(replies[1].kind, R::PrivateMode);
    EXPECT_EQ(replies[1].mode, 1036);
    EXPECT_EQ(replies[1].value, 2);
    EXPECT_EQ(replies[2].kind, R::DeviceAttributes);
    EXPECT_EQ(replies[3].kind, R::KittyFlags);
    EXPECT_EQ(replies[3].value, 0);
}
