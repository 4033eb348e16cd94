// qxm: the manager's start-up scan from the command line.
//   qxm scan [--game DIR] [--json]
#include "qxm/ScanReport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("qxm");

    QCommandLineParser parser;
    parser.setApplicationDescription("Checks a ZELK game folder as the manager sees it.");
    parser.addHelpOption();
    parser.addPositionalArgument("command", "scan: run the start-up scan and print the result.");
    const QCommandLineOption game({"g", "game"}, "The game folder (default: this folder).", "DIR",
                                  QDir::currentPath());
    const QCommandLineOption json("json", "Print one JSON object instead of a table.");
    parser.addOption(game);
    parser.addOption(json);
    parser.process(application);

    const QStringList arguments = parser.positionalArguments();
    if (arguments != QStringList{"scan"}) {
        std::fprintf(stderr, "qxm: expected the command \"scan\"\n\n%s",
                     qPrintable(parser.helpText()));
        return 2;
    }
    const QString root = QDir(parser.value(game)).absolutePath();
    const QJsonObject report = zelk::qxm::scanReport(QFile::encodeName(root).toStdString());
    const QByteArray output = parser.isSet(json)
                                  ? QJsonDocument(report).toJson(QJsonDocument::Indented)
                                  : zelk::qxm::formatReport(report).toUtf8();
    std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout);
    return 0;
}
