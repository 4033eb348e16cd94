#pragma once

#include "qxm/Headless.h"
#include "qxm/JsonWriter.h"

#include <QString>

namespace zelk::qxm {

// The catalogue a start-up gave and the message boxes it would have shown, in order, as one
// JSON object. Texts are the bytes as read, each byte mapped to the code point of the same
// number. Written in one pass to sink: a game of thousands of cars gives megabytes of text.
void writeScanReportJson(const HeadlessStart& start, const JsonWriter::Sink& sink);
// The same report as a readable table.
QString formatReport(const HeadlessStart& start);

} // namespace zelk::qxm
