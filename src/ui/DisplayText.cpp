/*
 * Decodes bytes for the screen by trying strict UTF-8 first and falling back to a Windows-1252
 * table, while pieces marked as game text go straight to the table.
 */
#include "ui/DisplayText.h"

#include "text/CodePages.h"

#include <QStringDecoder>

namespace zelk::ui {

QString fromGameText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x80 are ASCII and stand for themselves; 0x93 reads table index 0x13.
        text += byte >= 0x80 ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QString toDisplay(std::string_view bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? fromGameText(bytes) : text;
}

QString toDisplay(const ListText& pieces) {
    QString text;
    for (const TextPiece& piece : pieces) {
        text +=
            piece.source == TextSource::GameFile ? fromGameText(piece.text) : toDisplay(piece.text);
    }
    return text;
}

std::string fromDisplay(const QString& text) {
    return text.toStdString();
}

QString toDisplayMessage(std::string_view bytes) {
    QString text = toDisplay(bytes);
    // Pairs go before the lone CR; otherwise CR LF would turn into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

} // namespace zelk::ui
