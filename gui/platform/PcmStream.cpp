/*
 * Serves an in-memory PCM block as a sequential read-only device, one read at a time from
 * m_position. With looping on, a single read wraps to the start as often as it needs to, so the
 * output never reaches an end. An empty block never loops, because wrapping over nothing would
 * spin readData forever.
 */
#include "platform/PcmStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

PcmStream::PcmStream(QByteArray pcm, bool loop, QObject* parent)
    : QIODevice(parent), m_pcm(std::move(pcm)), m_loop(loop && !m_pcm.isEmpty()) {
    open(QIODevice::ReadOnly);
}

qint64 PcmStream::bytesAvailable() const {
    if (m_loop) {
        // A looping stream always claims plenty of data, so the output keeps pulling.
        return std::numeric_limits<int>::max();
    }
    return m_pcm.size() - m_position + QIODevice::bytesAvailable();
}

bool PcmStream::atEnd() const { return !m_loop && m_position >= m_pcm.size(); }

qint64 PcmStream::readData(char* data, qint64 maxSize) {
    qint64 copied = 0;
    while (copied < maxSize) {
        if (m_position >= m_pcm.size()) {
            if (!m_loop) {
                break;
            }
            // Wrapping inside the loop fills the whole request, so the seam leaves no gap.
            m_position = 0;
        }
        const qint64 chunk = std::min(maxSize - copied, m_pcm.size() - m_position);
        std::memcpy(data + copied, m_pcm.constData() + m_position, static_cast<size_t>(chunk));
        copied += chunk;
        m_position += chunk;
    }
    return copied;
}
