// Paints every picture of the show (the icon at the installed sizes too), synthesises its two sounds and writes the
// demo participant list, into the repository given as the first argument.
// The outputs are committed; run scripts/generate-assets to make them again.
//
//   asset-painter REPO [--mockup FILE]
//
// --mockup also writes a picture of the built-in background with sample texts
// at the template positions, to judge legibility (not an asset).

#include "BackdropPainter.h"
#include "IconPainter.h"
#include "ParticipantList.h"
#include "PrizePainter.h"
#include "SoundSynth.h"
#include "WavFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>
#include <string>

namespace {

// Creates the parent directories first, then truncates and writes. A short write counts as a
// failure, just like an open error, and prints a message on stderr.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A null image is reported and counted as a failure, not written. On success, prints the path
// relative to the current directory together with the size and byte count.
bool writeImage(const QString& path, const QImage& image, const char* format, int quality) {
    if (image.isNull()) {
        std::fprintf(stderr, "no picture for %s\n", qPrintable(path));
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, format);
    // For PNG, quality 0 asks for the strongest compression.
    writer.setQuality(quality);
    if (qstrcmp(format, "jpeg") == 0) {
        writer.setOptimizedWrite(true);
    }
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%-40s %5d x %-5d %8lld bytes\n",
                qPrintable(QDir::current().relativeFilePath(path)), image.width(), image.height(),
                static_cast<long long>(QFileInfo(path).size()));
    return true;
}

// The file is written before the level check, so a sound that is too quiet still reaches disk but
// makes main exit with 1.
bool writeWav(const QString& path, const WavFile& wav) {
    const std::string bytes = wav.bytes();
    if (!writeBytes(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
        return false;
    }
    std::printf("%-40s %.2f s, RMS %.1f dBFS, peak %.1f dBFS, %zu bytes\n",
                qPrintable(QDir::current().relativeFilePath(path)), wav.seconds(), wav.rmsDbfs(),
                wav.peakDbfs(), bytes.size());
    // A silent or near-silent file would pass every format check and still
    // ruin the show.
    if (wav.rmsDbfs() < -30.0) {
        std::fprintf(stderr, "%s is too quiet\n", qPrintable(path));
        return false;
    }
    return true;
}

// Font and pen are set outside save/restore, so they stay on the painter for later calls. Only the
// clip is undone, and it cuts text longer than rect off at the rectangle's edge.
void drawAreaText(QPainter& painter, const QString& text, const QRect& rect, int pixelSize,
                  const QColor& colour) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.save();
    painter.setClipRect(rect);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

// Draws a title, a prize heading, six names and a start label at fixed rectangles laid out for
// 1024 × 768. The prize picture is centred horizontally, with its bottom edge 50 px above the
// lower edge of the image. Names are taken every 17th entry.
QImage mockup(const QImage& background, const QImage& prize,
              const std::vector<std::string>& names) {
    // convertToFormat returns a new image, so painting on it leaves the caller's background
    // unchanged.
    QImage image = background.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawAreaText(painter, QStringLiteral("泽岚信息元旦晚会抽奖"), QRect(140, 15, 750, 70), 55,
                 QColor(255, 255, 99));
    drawAreaText(painter, QStringLiteral("抽取一等奖"), QRect(210, 140, 490, 50), 60,
                 QColor(255, 255, 0));
    for (int i = 0; i < 6 && i < static_cast<int>(names.size()); ++i) {
        drawAreaText(painter, QString::fromStdString(names[static_cast<std::size_t>(i * 17)]),
                     QRect(250, 240 + i * 45, 410, 45), 55, QColor(255, 255, 100));
    }
    drawAreaText(painter, QStringLiteral("开始"), QRect(10, 690, 990, 78), 55,
                 QColor(255, 255, 99));
    painter.drawImage(QPoint((1024 - prize.width()) / 2, 768 - prize.height() - 50), prize);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Accepts only REPO or REPO --mockup FILE. Anything else prints the usage and exits with 2,
    // which differs from the 1 used for failed outputs.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--mockup")) {
        std::fprintf(stderr, "usage: %s REPO [--mockup FILE]\n", argv[0]);
        return 2;
    }
    // This must be set before QGuiApplication is constructed, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir repo(QString::fromLocal8Bit(argv[1]));
    // Making the repository the current directory means the paths printed by writeImage and
    // writeWav are relative to the repository.
    QDir::setCurrent(repo.absolutePath());
    // Each write is folded in with &=, so one failure does not stop the rest but still gives exit
    // code 1.
    bool ok = true;

    const BackdropPainter backdrops;
    const QImage background = backdrops.showBackground();
    ok &= writeImage(repo.filePath("res/background.png"), background, "png", 0);
    ok &= writeImage(repo.filePath("res/background-wide.png"), backdrops.wideShowBackground(),
                     "png", 0);
    QString splashError;
    const QImage splash = backdrops.splash(splashError);
    // The reason is printed here. writeImage then rejects the null image, and that clears ok.
    if (splash.isNull()) {
        std::fprintf(stderr, "splash: %s\n", qPrintable(splashError));
    }
    ok &= writeImage(repo.filePath("res/splash.png"), splash, "png", 0);
    const IconPainter icons;
    ok &= writeImage(repo.filePath("res/icon.png"), icons.icon(256), "png", 0);
    ok &= writeImage(repo.filePath("res/truetype-mark.png"), icons.trueTypeMark(), "png", 0);
    // The installed program's icon, at the sizes desktops look for.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        ok &= writeImage(
            repo.filePath(QStringLiteral("res/icons/hicolor/%1x%1/apps/zanfor.png").arg(size)),
            icons.icon(size), "png", 0);
    }
    ok &= writeImage(repo.filePath("demo/extras/抽奖背景.jpg"), backdrops.fullScreenBackground(),
                     "jpeg", 85);

    const PrizePainter prizes;
    ok &= writeImage(repo.filePath("demo/prize/蓝牙耳机.png"), prizes.headphones(), "png", 0);
    ok &= writeImage(repo.filePath("demo/prize/行李箱.png"), prizes.suitcase(), "png", 0);
    // Kept in a variable, like background, because the mock-up uses it again.
    const QImage tablet = prizes.tablet();
    ok &= writeImage(repo.filePath("demo/prize/ipad.png"), tablet, "png", 0);
    ok &= writeImage(repo.filePath("demo/prize/iphone.png"), prizes.phone(), "png", 0);
    ok &= writeImage(repo.filePath("demo/prize/单反相机.png"), prizes.camera(), "png", 0);

    const int rate = 44100;
    const SoundSynth synth(rate);
    ok &= writeWav(repo.filePath("demo/drum.wav"),
                   WavFile::fromSignal(rate, synth.drumRoll(3.0), 0.7));
    ok &=
        writeWav(repo.filePath("demo/gong.wav"), WavFile::fromSignal(rate, synth.gong(3.5), 0.89));

    const std::vector<std::string> lines = ParticipantList().lines();
    std::string listError;
    const std::string list = ParticipantList::gbkFile(lines, listError);
    // An empty result means gbkFile failed and listError holds the reason; nothing is written in
    // that case.
    if (list.empty()) {
        std::fprintf(stderr, "participant list: %s\n", listError.c_str());
        ok = false;
    } else {
        ok &= writeBytes(repo.filePath("demo/抽奖名单.txt"),
                         QByteArray(list.data(), static_cast<qsizetype>(list.size())));
        std::printf("%-40s %zu people, %zu bytes\n", "demo/抽奖名单.txt", lines.size(),
                    list.size());
    }

    // Reached only with four arguments, which the check at the start allows only with --mockup.
    // The mock-up's write result joins ok like the assets.
    if (argc == 4) {
        const QString path = QString::fromLocal8Bit(argv[3]);
        ok &= QImageWriter(path, "png").write(mockup(background, tablet, lines));
        std::printf("mock-up: %s\n", qPrintable(path));
    }
    return ok ? 0 : 1;
}
