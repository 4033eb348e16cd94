#include "qxm/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace zelk {
namespace {

// A writer whose text is kept, in pieces as written.
struct Written {
    QByteArray text;
    qxm::JsonWriter writer{[this](std::string_view piece) {
        text.append(piece.data(), static_cast<qsizetype>(piece.size()));
    }};
};

// The writer's layout is Qt's, at every depth and for empty containers too.
TEST(JsonWriter, WritesWhatQtWrites) {
    std::vector<QJsonObject> documents = {
        {},
        {{"empty", QJsonArray{}}, {"none", QJsonObject{}}},
        {{"a", QJsonArray{1, 2.5, true, QJsonValue::Null, "x\"\\\n\x01"}},
         {"b", QJsonObject{{"c", QJsonArray{QJsonArray{}, QJsonObject{{"d", -7}}}}}},
         {"\xC3\xA9t\xC3\xA9", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")}},
    };
    QJsonArray many; // longer than one piece of the writer's output
    for (int i = 0; i < 10000; ++i) {
        many.append(QJsonObject{{"i", i}, {"text", QString(i % 50, 'x')}});
    }
    documents.push_back({{"many", many}});
    for (const QJsonObject& document : documents) {
        Written written;
        written.writer.value(document);
        written.writer.finish();
        EXPECT_EQ(written.text, QJsonDocument(document).toJson()) << written.text.constData();
    }
}

TEST(JsonWriter, TextsAreBytesAndNumbersAreQtsShortest) {
    Written written;
    qxm::JsonWriter& writer = written.writer;
    writer.beginArray();
    writer.bytes(std::string_view("\x00\x1F\x7F\x80\xFF", 5));
    writer.number(0.1f);
    writer.number(std::numeric_limits<double>::infinity());
    writer.number(std::numeric_limits<double>::quiet_NaN());
    writer.number(static_cast<long long>(-65536));
    writer.endArray();
    writer.finish();
    QJsonArray expected{QString::fromLatin1("\x00\x1F\x7F\x80\xFF", 5), static_cast<double>(0.1f),
                        QJsonValue::Null, QJsonValue::Null, -65536};
    EXPECT_EQ(written.text, QJsonDocument(expected).toJson());
}

// Texts are looked at several bytes at a time: a byte that needs escaping or recoding is found
// wherever it stands in the text, also beside high bytes that resemble special ones.
TEST(JsonWriter, EveryByteIsFoundWhereverItStands) {
    const std::string specials("\x00\x1F\"\\\x7F\x80\xA2\xDC\xFF\xE9", 10);
    Written written;
    QJsonArray expected;
    written.writer.beginArray();
    for (const char special : specials) {
        for (std::size_t at = 0; at < 19; ++at) {
            std::string text(19, 'a');
            text[at] = special;
            text[(at + 7) % text.size()] = '\xE9';
            written.writer.bytes(text);
            expected.append(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
            const QString utf8 =
                QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
            expected.append(QJsonObject{{utf8, 1}});
            written.writer.beginObject();
            written.writer.integer(utf8.toUtf8().toStdString(), 1);
            written.writer.endObject();
        }
    }
    written.writer.endArray();
    written.writer.finish();
    EXPECT_EQ(written.text, QJsonDocument(expected).toJson());
}

// QJsonDocument writes whole numbers up to 2^53 with all their digits (100000, not 1e+05),
// negative zero as 0, larger whole numbers as their fewest digits followed by zeros, and the
// exponent form where it is shorter.
TEST(JsonWriter, NumbersAreWrittenAsQtWritesThem) {
    QJsonArray numbers;
    for (const double value :
         {0.0, -0.0, 1.0, -2.5, 0.0001, 0.00001, 100000.0, 1e15, -9e15, 9007199254740992.0, 1e16,
          1e21, 1e-7, 123456789012345678.0, -5088143117563430912.0, 31322315702267408.0,
          3.2569379839610365e+21, 1.7976931348623157e308, 4.9e-324}) {
        numbers.append(value);
    }
    std::mt19937_64 random(34);
    for (int i = 0; i < 20000; ++i) { // any bits, and the track lengths' single precision
        const std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        const auto narrowBits = static_cast<std::uint32_t>(bits);
        float narrow = 0;
        std::memcpy(&narrow, &narrowBits, sizeof narrow);
        for (const double value : {any, static_cast<double>(narrow)}) {
            if (std::isfinite(value)) {
                numbers.append(value);
            }
        }
    }
    Written written;
    written.writer.beginArray();
    for (const QJsonValue& number : numbers) {
        written.writer.number(number.toDouble());
    }
    written.writer.endArray();
    written.writer.finish();
    const QList<QByteArray> lines = written.text.split('\n');
    const QList<QByteArray> expected = QJsonDocument(numbers).toJson().split('\n');
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], expected[i]) << "line " << i;
    }
}

} // namespace
} // namespace zelk
