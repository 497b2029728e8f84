#pragma once

#include <QByteArray>
#include <QIODevice>

// Feeds a block of PCM bytes to an audio output, once or round and round
// without a gap until the output is stopped.
class PcmStream : public QIODevice {
    Q_OBJECT
public:
    PcmStream(QByteArray pcm, bool loop, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pcm;
    bool m_loop;
    qint64 m_position = 0;
};
