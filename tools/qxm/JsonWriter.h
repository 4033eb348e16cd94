#pragma once

#include <QJsonValue>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::qxm {

// Writes JSON text as it goes, in exactly the layout of QJsonDocument::toJson(Indented), so
// that a large report costs one pass and no document in memory: the text goes to the sink in
// pieces of about 64 KiB. The caller gives the members of each object in the order Qt sorts
// keys (by code unit).
class JsonWriter {
public:
    using Sink = std::function<void(std::string_view)>;
    explicit JsonWriter(Sink sink) : sink_(std::move(sink)) {}
    // Hands the rest of the text to the sink.
    void finish();

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the object being written.
    void key(std::string_view name);

    // Texts are bytes, each written as the character of the same number (Latin-1).
    void bytes(std::string_view text);
    void number(long long value);
    void number(double value); // not finite: null, as Qt writes it
    void boolean(bool value);
    void value(const QJsonValue& value);

    // A member of the object being written, key and value in one.
    void text(std::string_view name, std::string_view bytes) {
        key(name);
        this->bytes(bytes);
    }
    void integer(std::string_view name, long long value) {
        key(name);
        number(value);
    }
    void real(std::string_view name, double value) {
        key(name);
        number(value);
    }
    void flag(std::string_view name, bool value) {
        key(name);
        boolean(value);
    }

private:
    void beginValue();
    void begin(char bracket);
    void end(char bracket);
    void quoted(std::string_view utf8);
    void indent();

    Sink sink_;
    std::string out_;
    std::vector<bool> hasMembers_; // one per open object or array
    bool afterKey_ = false;
};

} // namespace zelk::qxm
