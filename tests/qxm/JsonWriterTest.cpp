#include "qxm/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <limits>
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

} // namespace
} // namespace zelk
