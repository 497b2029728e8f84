// The list import: a 100,000-row .xlsx read to the operator's preview (the
// reader, the plan and the dialog built), and on to the list the draw writes;
// and workbook bombs (a 640 KB file whose shared strings unpack to 640 MB,
// one whose every cell names one 15 MB string, one whose 100,000 cells name
// one 4000-byte string), with the growth of the process's peak memory while
// each is refused. Run the bombs alone, first, for
// that figure: the peak only grows.
#include "FakeClock.h"
#include "RecordingHost.h"
#include "TempFolder.h"
#include "base/RandomGenerator.h"
#include "draw/DrawCycle.h"
#include "draw/ImportPlan.h"
#include "settings/CLotteryApp.h"
#include "settings/Templates.h"
#include "sheet/ImportPreviewDialog.h"
#include "sheet/SpreadsheetReader.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>
#include <sys/resource.h>
#include <zip.h>

namespace {

// ru_maxrss is the process's peak resident size, in kilobytes on Linux; it only grows, so
// refuseBomb reports the difference between readings taken before and after its loop.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A part made on the fly, so that a file unpacking to gigabytes never has
// to be held whole while it is written.
struct GeneratedPart {
    // The part's bytes are head, then fillerBytes copies of filler, then tail; only head and tail
    // are stored.
    std::string head;
    char filler;
    // Counted in 64 bits: the largest bomb passes 640ull << 20 = 671,088,640 bytes here.
    std::uint64_t fillerBytes;
    std::string tail;
    // Read position across the whole part; generate sets it back to 0 on each open, so libzip can
    // read the part more than once.
    std::uint64_t at = 0;

    std::uint64_t size() const { return head.size() + fillerBytes + tail.size(); }
    // Copies up to room bytes from position at and returns how many; 0 once at reaches size(),
    // which libzip takes as the end of data. Head and tail go a byte at a time, the filler in one
    // memset per call.
    std::uint64_t read(char* out, std::uint64_t room) {
        std::uint64_t n = 0;
        while (n < room && at < size()) {
            if (at < head.size()) {
                out[n] = head[at];
            } else if (at < head.size() + fillerBytes) {
                // The run is capped by the room left and the filler left: with a 12-byte head, 100
                // filler bytes, at = 20, room = 50 and n = 0, run = min(50, 112 - 20 = 92) = 50.
                const std::uint64_t run = std::min(room - n, head.size() + fillerBytes - at);
                std::memset(out + n, filler, run);
                n += run;
                at += run;
                // The memset has already advanced n and at, so the byte-wise increments below are
                // skipped.
                continue;
            } else {
                // Offset into tail: at minus the head and filler lengths.
                out[n] = tail[at - head.size() - fillerBytes];
            }
            ++n;
            ++at;
        }
        return n;
    }
};

// libzip source callback; state is the GeneratedPart given to zip_source_function, and zip_close
// reads each part through it while writing, so a filler of hundreds of megabytes is never held
// whole.
zip_int64_t generate(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* part = static_cast<GeneratedPart*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        part->at = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return static_cast<zip_int64_t>(part->read(static_cast<char*>(data), length));
    case ZIP_SOURCE_CLOSE:
        return 0;
    // Only the size is reported, so libzip compresses the data itself; the returned structure size
    // tells it how much was filled.
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = part->size();
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    // The part, made with new by its callers, is deleted here when libzip releases the source, so
    // callers never free it.
    case ZIP_SOURCE_FREE:
        delete part;
        return 0;
    // The commands this callback answers; the list ends with -1.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        return 0;
    }
}

void addPart(zip_t* archive, const char* name, GeneratedPart* part) {
    zip_source_t* source = zip_source_function(archive, generate, part);
    zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
}

void addText(zip_t* archive, const char* name, std::string text) {
    addPart(archive, name, new GeneratedPart{std::move(text), ' ', 0, {}});
}

void writeWorkbook(const std::filesystem::path& file, GeneratedPart* strings,
                   GeneratedPart* sheet) {
    int error = 0;
    // ZIP_TRUNCATE empties any existing file at this path before the four entries below are added.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    addText(
        archive, "xl/workbook.xml",
        R"(<workbook xmlns:r="r"><sheets><sheet name="名单" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    addText(
        archive, "xl/_rels/workbook.xml.rels",
        R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)");
    addPart(archive, "xl/sharedStrings.xml", strings);
    addPart(archive, "xl/worksheets/sheet1.xml", sheet);
    zip_close(archive);
}

// A header (工号, 姓名, 部门, 入职日期) and `rows` people, their names and
// departments shared strings, the date a number with a date format.
std::filesystem::path listWorkbook(const TempFolder& folder, int rows) {
    const auto file = folder / ("list" + std::to_string(rows) + ".xlsx");
    // Shared strings 0 to 3 are the header and 4 the department; person i's name becomes string i
    // + 5, which is why each B cell names i + 5.
    std::string strings =
        R"(<sst><si><t>工号</t></si><si><t>姓名</t></si><si><t>部门</t></si><si><t>入职日期</t></si><si><t>销售部</t></si>)";
    std::string sheet =
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>)";
    // Row i is sheet row i + 2, after the header: for i = 0, row 2 holds 100000 in A, shared
    // string 5 in B, string 4 in C and the number 43831 with style 1 in D.
    for (int i = 0; i < rows; ++i) {
        const std::string r = std::to_string(i + 2);
        strings += "<si><t>张伟" + std::to_string(i) + "</t></si>";
        sheet += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + std::to_string(100000 + i) +
                 "</v></c><c r=\"B" + r + "\" t=\"s\"><v>" + std::to_string(i + 5) +
                 "</v></c><c r=\"C" + r + "\" t=\"s\"><v>4</v></c><c r=\"D" + r +
                 "\" s=\"1\"><v>43831</v></c></row>";
    }
    writeWorkbook(file, new GeneratedPart{strings + "</sst>", ' ', 0, {}},
                  new GeneratedPart{sheet + "</sheetData></worksheet>", ' ', 0, {}});
    return file;
}

// Reads the workbook, builds the import plan from its rows and the preview dialog over it, and
// counts the preview's GBK names.
std::size_t namesInPreview(const std::filesystem::path& file) {
    SpreadsheetReader::Sheet sheet = SpreadsheetReader::ReadXlsx(file);
    ImportPreviewDialog preview(ImportPlan(std::move(sheet.rows)), QStringLiteral("list.xlsx"),
                                QString::fromStdString(sheet.name));
    return preview.names().gbk.size();
}

void BM_XlsxToPreview(benchmark::State& state) {
    TempFolder folder;
    const auto file = listWorkbook(folder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The preview must hold exactly one name per person row; the header row is not counted.
        if (namesInPreview(file) != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the preview lost names");
            return;
        }
    }
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    // The whole process's peak, so it includes anything that ran earlier in the same process.
    state.counters["process_peak_MB"] = static_cast<double>(peakKilobytes()) / 1024;
}

void BM_XlsxToListWritten(benchmark::State& state) {
    TempFolder folder;
    const auto file = listWorkbook(folder, static_cast<int>(state.range(0)));
    // A show folder with the style and prize templates and a one-line list, so the draw starts
    // with a list for each import to replace.
    WriteBytes(folder / "zanvor.ini", Templates::StyleTemplate());
    WriteBytes(folder / "lottery.ini", Templates::PrizeTemplate());
    WriteBytes(folder / "抽奖名单.txt", "old\r\n");
    CLotteryApp app(folder.path());
    app.LoadDisplaySettings();
    RecordingHost host;
    RandomGenerator random;
    FakeClock clock{2026, 12, 31, 20, 0, 0};
    DrawCycle draw(app.folder(), app.prizeTable(), host, random, clock);
    draw.LoadParticipants();
    for (auto _ : state) {
        SpreadsheetReader::Sheet sheet = SpreadsheetReader::ReadXlsx(file);
        ImportPreviewDialog preview(ImportPlan(std::move(sheet.rows)), QStringLiteral("list.xlsx"),
                                    QString::fromStdString(sheet.name));
        // Each iteration imports the same names again; the pool must then hold exactly one
        // participant per row.
        if (!draw.ImportList(preview.names().gbk) ||
            draw.pool().size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the list was not written");
            return;
        }
    }
}

// The refusal and the growth of the peak memory while it happens.
void refuseBomb(benchmark::State& state, GeneratedPart* strings, GeneratedPart* sheet) {
    TempFolder folder;
    const auto file = folder / "bomb.xlsx";
    writeWorkbook(file, strings, sheet);
    // Taken after the workbook is written, so the growth counts only the reads.
    const long before = peakKilobytes();
    for (auto _ : state) {
        // A result with an empty error means the reader accepted the bomb.
        if (SpreadsheetReader::ReadXlsx(file).error.empty()) {
            state.SkipWithError("the bomb was read");
            return;
        }
    }
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    // A benchmark run earlier in the process may already have raised the peak, which would hide
    // this growth.
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024;
}

// One shared string of 640 MiB of 'A', named by a single cell.
void BM_BombSharedStrings640MB(benchmark::State& state) {
    refuseBomb(
        state, new GeneratedPart{"<sst><si><t>", 'A', 640ull << 20, "</t></si></sst>"},
        new GeneratedPart{
            R"(<worksheet><sheetData><row><c t="s"><v>0</v></c></row></sheetData></worksheet>)",
            ' ',
            0,
            {}});
}

// 100,000 cells all name shared string 0, 15 MiB long: copied into every cell, the text would come
// to 100,000 × 15 MiB, about 1.6 TB.
void BM_BombOneStringInEveryCell(benchmark::State& state) {
    std::string cells;
    for (int i = 0; i < 100000; ++i) {
        cells += R"(<row><c t="s"><v>0</v></c></row>)";
    }
    refuseBomb(state, new GeneratedPart{"<sst><si><t>", 'A', 15ull << 20, "</t></si></sst>"},
               new GeneratedPart{
                   "<worksheet><sheetData>" + cells + "</sheetData></worksheet>", ' ', 0, {}});
}

} // namespace

// Each cell one 4000-byte string: refused when the kept text passes its bound.
void BM_BombCellSizedStringEverywhere(benchmark::State& state) {
    std::string cells;
    for (int i = 0; i < 100000; ++i) {
        cells += R"(<row><c t="s"><v>0</v></c></row>)";
    }
    // The string is small, but across 100,000 cells the text comes to 100,000 × 4000 = 400,000,000
    // bytes.
    refuseBomb(state, new GeneratedPart{"<sst><si><t>", 'A', 4000, "</t></si></sst>"},
               new GeneratedPart{
                   "<worksheet><sheetData>" + cells + "</sheetData></worksheet>", ' ', 0, {}});
}

// The bombs are registered first, so in the default run order their peak growth is measured before
// the 100,000-row reads raise the peak.
BENCHMARK(BM_BombSharedStrings640MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BombOneStringInEveryCell)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BombCellSizedStringEverywhere)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XlsxToPreview)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XlsxToListWritten)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // Set before QApplication is made, so the preview dialog can be built with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Called after QApplication, which may already have taken its own options out of argc and
    // argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
