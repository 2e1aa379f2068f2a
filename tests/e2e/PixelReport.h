#pragma once

#include <QImage>
#include <string>

namespace e2e {

// Collects pixel mismatches over a whole picture so that a failure lists where and what
// was seen, rather than stopping at the first pixel or flooding the log.
class PixelReport {
public:
    explicit PixelReport(const QImage& image) : m_image(image) {}

    void expect(int x, int y, QRgb expected, const std::string& what);
    void expectNot(int x, int y, QRgb unwanted, const std::string& what);

    bool clean() const { return m_count == 0; }
    std::string summary() const;

private:
    void note(int x, int y, const std::string& text);

    const QImage& m_image;
    int m_count = 0;
    std::string m_examples;
};

} // namespace e2e
