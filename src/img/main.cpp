// vex8img: configuration files of the VEX8 as text for people and scripts.
// No terminal and no encoder: only files, standard output and standard error.
#include "core/config_state.h"
#include "core/image_file.h"
#include "core/labels_file.h"
#include "img/cell_list.h"
#include "img/chart.h"
#include "img/chart_svg.h"
#include "img/compare.h"
#include "img/image_problems.h"
#include "img/json_export.h"
#include "img/json_import.h"
#include "img/key_list.h"
#include "img/label_list.h"
#include "img/labels_warnings.h"
#include "platform/console/cp437.h"
#include "img/probe.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kName = "vex8img";
constexpr size_t kMaxJson = 1 << 20;  // far beyond any configuration's text

// The exit statuses. diff gives them its own sense: kFailed means that the two differ, kUsage that
// they could not be compared.
enum : int { kOk = 0, kFailed = 1, kUsage = 2 };

struct Command {
    const char* name;
    const char* synopsis;
    const char* about;
};

// The names are compared again in parse, for the options a command takes, and in run, for its file
// count and its function. A new entry needs a branch in run, which otherwise falls through to
// import.
const Command kCommands[] = {
    {"show", "show [--labels LABELS] FILE... [--format text|list|json|svg]",
     "Prints the configuration as a chart: the counts, typematic, and the whole\n"
     "matrix with every cell's key and modifiers, then every labelled cell; several\n"
     "files one after another. --format list prints one line a cell in use with\n"
     "its label (for git's textconv), --format json the export, --format svg a\n"
     "wiring chart to print (one file). \"-\" reads standard input."},
    {"check", "check [--labels LABELS] FILE...",
     "Loads each file as the editor does and checks its pins as a save does; prints\n"
     "each problem and warning on its own line, after the file's name, or \"ok\".\n"
     "Warns of labels lines that cannot be read or name a cell outside the matrix.\n"
     "Exit status 0 when every file is fine, 1 when not. \"-\" reads standard input."},
    {"diff", "diff [--labels LABELS] A [--labels LABELS] B [--bytes]",
     "Prints what differs between two configurations: counts, typematic, pins, and\n"
     "every cell's key and label by column and row. --bytes compares the whole\n"
     "images byte by byte.\n"
     "Exit status 0 when they are the same, 1 when they differ, 2 on trouble. \"-\"\n"
     "reads standard input."},
    {"export", "export [--labels LABELS] FILE [-o OUT [--force]]",
     "Prints the configuration and its labels as JSON, or writes it to OUT (an\n"
     "existing OUT only with --force). Importing the text gives back the file byte\n"
     "for byte, and its labels. \"-\" reads standard input."},
    {"import", "import JSON -o FILE [--labels LABELS] [--force]",
     "Makes a configuration file from JSON text (\"-\" reads standard input), and its\n"
     "labels file beside it (FILE.labels, or LABELS). Nothing is written unless the\n"
     "whole text is valid; an existing FILE only with --force."},
    {"keys", "keys",
     "Lists every key a cell can carry: its number, its name (as export writes it and\n"
     "import reads it, in any case) and its label in a cell of the editor."},
    {"probe", "probe -o FILE [--columns N] [--rows N] [--column-pins LETTERS] [--row-pins LETTERS] [--force]",
     "Writes a configuration whose every cell sends a key of its own, which every key\n"
     "source of the editor's key test tells apart (a terminal's keystrokes too): put\n"
     "it into the encoder, press any switch in the key test, and its cell lights up.\n"
     "By default 12 columns on pins A to L and 12 rows on M to X; the pins are given\n"
     "as letters, one a column or row (--column-pins ABCD), and set the count where\n"
     "it is not given. An existing FILE only with --force."},
};

// Goes to standard output when asked for with --help and to standard error after a mistake, so
// that the caller's pipe gets only what was asked for.
void usage(std::FILE* to)
{
    std::fprintf(to, "Usage: %s COMMAND ARGUMENTS\n       %s --help | --version\n", kName, kName);
    for (const auto& c : kCommands) std::fprintf(to, "       %s %s\n", kName, c.synopsis);
    std::fprintf(to,
                 "Shows, checks, compares, exports and imports configuration files of the\n"
                 "VEX8 keyboard encoder, and writes a probe to find where each switch is wired.\n"
                 "A file's labels are read from the file beside it, FILE.labels, or from the\n"
                 "one that --labels names before it.\n"
                 "'%s COMMAND --help' describes a command.\n",
                 kName);
}

void commandUsage(std::FILE* to, const Command& c)
{
    std::fprintf(to, "Usage: %s %s\n%s\n", kName, c.synopsis, c.about);
}

// The text is an argument and not the format, so a % in a file name is printed as it stands.
void error(const std::string& text) { std::fprintf(stderr, "%s: %s\n", kName, text.c_str()); }

void print(const std::vector<std::string>& lines, const std::string& prefix = "")
{
    for (const auto& line : lines) std::printf("%s%s\n", prefix.c_str(), line.c_str());
}

// A command's arguments: the files and the options it takes.
struct Arguments {
    // Grows in step with `labels`: parse adds one entry to both for each file, so index i means
    // the same file in both.
    std::vector<std::string> files;
    std::vector<std::string> labels;  // for each file, the labels file --labels named, or empty
    ProbeShape shape;
    std::string format = "text";
    // Empty means that no -o was given: export then prints to standard output, while import and
    // probe are refused by run.
    std::string output;
    bool bytes = false, force = false, help = false;
};

// The command's arguments; the message for anything the command does not
// take, or empty.
std::string parse(const Command& c, int argc, char** argv, Arguments& args)
{
    const std::string name = c.name;
    bool optionsEnd = false;
    // `pendingLabels` holds a --labels value until the next file takes it: "--labels L A B" gives
    // A the labels file L and B an empty entry.
    std::string wrong, pendingLabels;
    for (int i = 0; i < argc && wrong.empty(); ++i) {
        std::string a = argv[i];
        // Matches one option in either form, "--format=svg" or "--format svg"; the second form
        // also steps i past the value. It returns true even when the value is missing, with
        // `wrong` set, so that the chain below does not go on to call the option unknown.
        auto value = [&](const char* option, std::string& to) {
            const std::string eq = std::string(option) + "=";
            if (a.rfind(eq, 0) == 0) {
                to = a.substr(eq.size());
                return true;
            }
            if (a != option) return false;
            if (i + 1 >= argc)
                wrong = std::string(option) + " needs a value";
            else
                to = argv[++i];
            return true;
        };
        // A lone "-" is a file, standard input, and so is anything after "--", which lets a name
        // begin with a dash. An empty argument is also taken as a file, before a[0] is looked at.
        if (optionsEnd || a == "-" || a.empty() || a[0] != '-') {
            args.files.push_back(a);
            args.labels.push_back(pendingLabels);
            pendingLabels.clear();
        } else if (name != "keys" && name != "probe" && value("--labels", pendingLabels)) {
            // An empty name, as in "--labels=", has to be refused here: an empty entry in `labels`
            // means that the option was not given.
            if (wrong.empty() && pendingLabels.empty()) wrong = "--labels needs a file";
        } else if (a == "--") {
            optionsEnd = true;
        } else if (a == "--help") {
            args.help = true;
        } else if (name == "show" && value("--format", args.format)) {
            const std::string f = args.format;
            if (wrong.empty() && f != "text" && f != "list" && f != "json" && f != "svg")
                wrong = "--format is text, list, json or svg, not " + f;
        } else if (name == "diff" && a == "--bytes") {
            args.bytes = true;
        } else if (name == "probe"
                   && (value("--rows", args.shape.rows) || value("--columns", args.shape.columns)
                       || value("--row-pins", args.shape.rowPins)
                       || value("--column-pins", args.shape.columnPins))) {
        } else if ((name == "export" || name == "import" || name == "probe")
                   && (value("-o", args.output) || value("--output", args.output))) {
        } else if ((name == "export" || name == "import" || name == "probe") && a == "--force") {
            args.force = true;
        } else {
            wrong = "unknown option " + a;
        }
    }
    // --labels after the last file is that file's.
    if (!pendingLabels.empty() && !args.labels.empty() && args.labels.back().empty())
        args.labels.back() = pendingLabels;
    else if (wrong.empty() && !pendingLabels.empty())
        wrong = "--labels " + pendingLabels + " belongs to no FILE";
    // Standard input can be read only once, so it cannot serve as both. The check waits until here
    // because a --labels after the last file has only now found its place.
    for (size_t i = 0; i < args.files.size() && wrong.empty(); ++i)
        if (args.files[i] == "-" && args.labels[i] == "-")
            wrong = "standard input cannot be both a configuration and its labels";
    return wrong;
}

// "a; b" for the lines a, b.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text;
}

// Loads a file as the editor does at start-up, over the defaults, or standard
// input for "-"; unlike the editor it also reads pipes and FIFOs, which have
// no length to go by.
ImageLoad loadNamed(const std::string& path)
{
    // The defaults are handed to the decoder along with either source, so standard input and a
    // named file are decoded on the same terms.
    const ConfigState defaults = defaultConfigState();
    if (path == "-") return decodeImageHandle(kStandardInput, defaults, Unmeasured::Read);
    return decodeImageFile(path.c_str(), defaults, Unmeasured::Read);
}

// The file loaded, or false after saying why it did not load.
bool load(const std::string& path, ImageLoad& result)
{
    // Filled in on failure too: the status and problems in it are what the message below is made
    // from.
    result = loadNamed(path);
    if (result.loaded()) return true;
    error(path + ": " + joined(loadProblems(result)));
    return false;
}

// The labels of a configuration file: those of the file --labels named
// (`given`, "-" for standard input), else of the file beside it; none for
// standard input. `warnings`: its warnings, or why a file that should be
// there could not be read; `name` names it in them.
struct FileLabels {
    std::string path, name;  // the labels file, or empty
    LabelsRead read;
    std::vector<std::string> warnings;
};
FileLabels labelsOf(const std::string& path, const std::string& given)
{
    FileLabels out;
    // A file named by --labels wins, even for a configuration from standard input. Without one,
    // standard input has no file beside it, and the empty path returns at once with no labels and
    // no warnings.
    out.path = !given.empty() ? given : path == "-" ? "" : labelsPathFor(path);
    if (out.path.empty()) return out;
    out.name = out.path == "-" ? "standard input" : out.path;
    out.read = out.path == "-" ? readLabelsHandle(kStandardInput) : readLabelsFile(out.path.c_str());
    // Most configurations may have no labels file, so a missing one beside the file is passed over
    // in silence; a missing one that --labels named goes on to be reported below.
    if (out.read.status == LabelsRead::Missing && given.empty()) return out;
    // A labels file that cannot be read is only a warning here, so the callers still go on with
    // the configuration itself.
    if (out.read.status != LabelsRead::Read) out.warnings.push_back(std::strerror(out.read.error));
    for (const LabelsWarning& w : out.read.text.warnings) out.warnings.push_back(labelsWarningText(w));
    return out;
}

// The labels of a loaded file, their warnings said on standard error.
Labels labelsFor(const Arguments& args, size_t i)
{
    // Warnings go to standard error and leave the exit status alone, so that a chart or JSON text
    // on standard output stays free of them.
    const FileLabels labels = labelsOf(args.files[i], args.labels[i]);
    for (const auto& w : labels.warnings) error(labels.name + ": warning: " + w);
    return labels.read.text.labels;
}

// Writes text or bytes to the file the user named, refusing an existing one without --force.
int writeOut(const Arguments& args, const void* data, size_t n)
{
    // saveFile itself is told whether it may replace a file and reports Exists when it may not, so
    // there is no separate look at the path beforehand.
    const FileSave save = saveFile(args.output.c_str(), data, n, args.force);
    if (save.result == SaveResult::Saved) return kOk;
    if (save.result == SaveResult::Exists)
        error(args.output + ": already exists; --force replaces it");
    else
        error(args.output + ": " + saveProblem(save));
    return kFailed;
}

int show(const Arguments& args)
{
    // A file that does not load is reported and passed over; the rest are still shown, and the
    // status stays kFailed whatever follows.
    int status = kOk;
    bool first = true;
    for (size_t i = 0; i < args.files.size(); ++i) {
        const std::string& path = args.files[i];
        ImageLoad file;
        if (!load(path, file)) {
            status = kFailed;
            continue;
        }
        const Labels labels = labelsFor(args, i);
        if (args.format == "list") {
            print(cellList(file.config, labels));
        } else if (args.format == "json") {
            std::fputs(exportJson(file.config, file.image.data(), labels).c_str(), stdout);
        } else if (args.format == "svg") {
            std::fputs(chartSvg(file.config, path == "-" ? "standard input" : path, labels).c_str(), stdout);
        } else {
            // Several charts one after another, each under its file's name.
            if (args.files.size() > 1) std::printf("%s==> %s <==\n", first ? "" : "\n", path.c_str());
            std::fputs(chartText(file.config).c_str(), stdout);
            // The blank line is printed only with a list under it, so a configuration without
            // labels ends with its chart.
            if (const std::string list = labelList(file.config, labels); !list.empty())
                std::printf("\n%s", list.c_str());
        }
        // Reached only after a file was shown: when the first one fails to load, the next heading
        // still comes without a blank line before it.
        first = false;
    }
    return status;
}

// The lines of one file on standard output (a file that cannot be read on
// standard error): its problems and warnings, or "ok" after the warnings.
int checkOne(const std::string& path, const std::string& givenLabels)
{
    const ImageLoad result = loadNamed(path);
    // A wrong length is a finding about the file and goes to standard output with the others; any
    // other failure to read is trouble and goes to standard error. Either way there is nothing
    // further to check.
    switch (result.read.status) {
    case ImageRead::Read: break;
    case ImageRead::WrongLength:
        std::printf("%s: %s\n", path.c_str(), readProblem(result.read).c_str());
        return kFailed;
    default: error(path + ": " + readProblem(result.read)); return kFailed;
    }
    // Pins are checked only in a configuration that loaded; otherwise the reasons it did not load
    // are the problems. The same test below keeps the warnings from being drawn from a
    // configuration that is not there.
    const std::vector<std::string> problems =
        result.loaded() ? pinProblems(result.config) : loadProblems(result);
    print(problems, path + ": ");
    if (result.loaded()) {
        print(sameKeyWarnings(result.config), path + ": warning: ");
        // The labels are read directly and not through labelsFor, because here their warnings are
        // results, printed on standard output under both file names.
        const FileLabels labels = labelsOf(path, givenLabels);
        print(labels.warnings, path + ": warning: " + labels.name + ": ");
        print(labelsOutsideMatrix(labels.read.text, result.config),
              path + ": warning: " + labels.name + ": ");
    }
    // Only problems decide the status: a file with warnings alone still gets its "ok" line and
    // kOk.
    if (!problems.empty()) return kFailed;
    std::printf("%s: ok\n", path.c_str());
    return kOk;
}

int check(const Arguments& args)
{
    int status = kOk;
    // kFailed is greater than kOk, so the maximum remembers one bad file while the rest are still
    // checked.
    for (size_t i = 0; i < args.files.size(); ++i)
        status = std::max(status, checkOne(args.files[i], args.labels[i]));
    return status;
}

int diff(const Arguments& args)
{
    ImageLoad a, b;
    // Gives 2 and not 1, which a script would take for a difference. When the first file fails,
    // the second is not tried.
    if (!load(args.files[0], a) || !load(args.files[1], b)) return kUsage;
    std::vector<std::string> lines;
    if (args.bytes) {
        // Only the images are compared here; the labels files are not even read, so they cause no
        // warnings.
        lines = byteDifferences(a.image.data(), b.image.data());
    } else {
        lines = configurationDifferences(a.config, b.config);
        // Each file's labels read in turn, so that their warnings come in the files' order.
        const Labels first = labelsFor(args, 0), second = labelsFor(args, 1);
        const auto labelled = labelDifferences(a.config, first, b.config, second);
        lines.insert(lines.end(), labelled.begin(), labelled.end());
    }
    print(lines);
    // No lines means no differences, so the status follows from what was printed.
    return lines.empty() ? kOk : kFailed;
}

int exportCommand(const Arguments& args)
{
    ImageLoad file;
    if (!load(args.files[0], file)) return kFailed;
    // Labels that cannot be read leave a warning, and the export goes on.
    const std::string text = exportJson(file.config, file.image.data(), labelsFor(args, 0));
    if (args.output.empty()) {
        std::fputs(text.c_str(), stdout);
        return kOk;
    }
    return writeOut(args, text.data(), text.size());
}

bool readText(const std::string& path, std::string& text)
{
    std::ifstream in;
    std::istream* from = &std::cin;
    if (path != "-") {
        in.open(path, std::ios::binary);
        if (!in) {
            error(path + ": " + std::strerror(errno));
            return false;
        }
        from = &in;
    }
    std::ostringstream all;
    char chunk[4096];
    // The last read usually comes up short and fails, but gcount still tells what it brought: 5000
    // bytes arrive as 4096, then 904 from a failed read, and the next read brings 0 and ends the
    // loop.
    while (from->read(chunk, sizeof chunk) || from->gcount() > 0) {
        all.write(chunk, from->gcount());
        // Checked after each chunk, so an endless input is given up soon after the limit instead
        // of filling memory. A text of exactly kMaxJson bytes passes.
        if (size_t(all.tellp()) > kMaxJson) {
            error(path + ": longer than any configuration's text (" + std::to_string(kMaxJson) + " bytes)");
            return false;
        }
    }
    // The end of the input sets only the eof and fail bits; bad means a real read error, after
    // which the text may be incomplete.
    if (from->bad()) {
        error(path + ": cannot be read");
        return false;
    }
    text = all.str();
    return true;
}

int importCommand(const Arguments& args)
{
    std::string text;
    if (!readText(args.files[0], text)) return kFailed;
    // Not initialised, and importJson leaves it untouched when it finds a fault; it may be used
    // only after the check for errors below.
    uint8_t image[kImageSize];
    std::vector<std::string> warnings;
    Labels labels;
    const std::vector<std::string> errors = importJson(text, image, &warnings, &labels);
    // All faults are printed, not just the first, so that a text edited by hand can be put right
    // in one go.
    for (const auto& e : errors) error(args.files[0] + ": " + e);
    for (const auto& w : warnings) error(args.files[0] + ": warning: " + w);
    if (!errors.empty()) return kFailed;
    // The image goes first: when it is refused, for instance because FILE exists and --force is
    // missing, the labels file is left as it was.
    if (const int status = writeOut(args, image, kImageSize); status != kOk) return status;
    // The labels beside it; a labels file that would be empty goes.
    const std::string labelsPath = args.labels[0].empty() ? labelsPathFor(args.output) : args.labels[0];
    const FileSave save = writeLabelsFile(labelsPath.c_str(), labels);
    if (save.result == SaveResult::Saved) return kOk;
    error(labelsPath + ": " + saveProblem(save));
    return kFailed;
}

int probe(const Arguments& args)
{
    ConfigState config;
    // A shape that cannot be made comes from the options, so it counts as wrong usage, and nothing
    // is written.
    if (const std::string wrong = probeConfig(args.shape, config); !wrong.empty()) {
        error(wrong);
        return kUsage;
    }
    uint8_t image[kImageSize];
    // There is no earlier file whose bytes could be kept, so the whole image is made from the
    // configuration alone.
    freshImage(config, image);
    return writeOut(args, image, kImageSize);
}

int keys()
{
    // The locale decides between Unicode arrows and plain ASCII.
    print(keyList(utf8Locale()));
    return kOk;
}

int run(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        usage(stdout);
        return kOk;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", kName, VEX8_VERSION);
        return kOk;
    }
    const Command* command = nullptr;
    // The names are all different, so at most one matches. With no argument at all nothing does,
    // and the usage below is printed without an "unknown command" line.
    for (const auto& c : kCommands)
        if (argc >= 2 && std::strcmp(argv[1], c.name) == 0) command = &c;
    if (!command) {
        if (argc >= 2) error(std::string("unknown command ") + argv[1]);
        usage(stderr);
        return kUsage;
    }

    Arguments args;
    // Skips the program's name and the command, so parse sees only what follows them.
    if (const std::string wrong = parse(*command, argc - 2, argv + 2, args); !wrong.empty()) {
        error(wrong);
        commandUsage(stderr, *command);
        return kUsage;
    }
    // Comes before the files are counted, so that "export --help" works without a FILE.
    if (args.help) {
        commandUsage(stdout, *command);
        return kOk;
    }
    const std::string name = command->name;
    const bool several = name == "show" || name == "check";
    // show and check take one file or more; the others take an exact number: two for diff, none
    // for keys and probe, one for export and import.
    const size_t files = name == "diff" ? 2 : name == "keys" || name == "probe" ? 0 : 1;
    if ((several ? args.files.empty() : args.files.size() != files)
        || ((name == "import" || name == "probe") && args.output.empty())
        || (args.force && args.output.empty())) {
        // Printed without a message of its own, for a wrong number of files, a missing -o, or
        // --force with nothing to write to.
        commandUsage(stderr, *command);
        return kUsage;
    }
    // Only show can change the format from "text", so this concerns no other command. Headings
    // between files would spoil JSON or SVG, and so only charts come several at a time.
    if (args.format != "text" && args.files.size() > 1) {
        error("--format " + args.format + " shows one file");
        commandUsage(stderr, *command);
        return kUsage;
    }

    if (name == "show") return show(args);
    if (name == "check") return check(args);
    if (name == "diff") return diff(args);
    if (name == "export") return exportCommand(args);
    if (name == "keys") return keys();
    if (name == "probe") return probe(args);
    return importCommand(args);
}

}  // namespace

int main(int argc, char** argv)
{
    // A write past a file-size limit fails like any other failed write, so
    // that the temporary file goes and the old file stays.
    std::signal(SIGXFSZ, SIG_IGN);
    // Any other signal that ends the program takes a save's temporary file
    // with it.
    removeUnfinishedSaveOnFatalSignals();
    const int status = run(argc, argv);
    // Results that did not all reach standard output (a full disk, a file-size
    // limit) are a failure; for diff that is trouble, not a difference.
    errno = 0;
    // Output is buffered, so a failed write may show only at this flush; ferror also catches one
    // that happened earlier. In that case errno may still be the 0 set above, and the general
    // words are used.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        error(std::string("standard output: ") + (errno ? std::strerror(errno) : "cannot be written"));
        // For diff, 1 would say that the files differ, so lost output gives 2.
        return argc >= 2 && std::strcmp(argv[1], "diff") == 0 ? kUsage : kFailed;
    }
    return status;
}
