/*
 * Finds one window in sway's JSON tree by gathering the visible nodes with the wanted process and
 * title, then picking by content size. Positions and sizes stay in the tree's own units, so a
 * caller using other units converts before and after.
 */
#include "SwayTree.h"

#include <QJsonArray>
#include <vector>

namespace form {
namespace {

// Missing or non-numeric members read as 0, so an absent rectangle becomes an empty one.
QRect rectangleOf(const QJsonValue& value) {
    const QJsonObject rectangle = value.toObject();
    return {rectangle.value(QLatin1String("x")).toInt(),
            rectangle.value(QLatin1String("y")).toInt(),
            rectangle.value(QLatin1String("width")).toInt(),
            rectangle.value(QLatin1String("height")).toInt()};
}

// Every node below `node`, tiled and floating; sway's trees are a few levels deep.
void collectMatches(const QJsonObject& node, qint64 pid, const QString& title,
                    std::vector<SwayWindow>& matches) {
    // A node without a pid gives -1, which is no process's id.
    if (node.value(QLatin1String("pid")).toInteger(-1) == pid &&
        node.value(QLatin1String("name")).toString() == title &&
        node.value(QLatin1String("visible")).toBool()) {
        const QRect frame = rectangleOf(node.value(QLatin1String("rect")));
        // This rectangle is relative to the container: with the frame at (100, 50), an offset of
        // (2, 3) puts the content at (102, 53).
        const QRect inFrame = rectangleOf(node.value(QLatin1String("window_rect")));
        matches.push_back({node.value(QLatin1String("id")).toInteger(), frame,
                           inFrame.translated(frame.topLeft())});
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            collectMatches(child.toObject(), pid, title, matches);
        }
    }
}

} // namespace

std::optional<SwayWindow> findSwayWindow(const QJsonObject& tree, qint64 pid, const QString& title,
                                         QSize size) {
    std::vector<SwayWindow> matches;
    collectMatches(tree, pid, title, matches);
    if (matches.empty()) {
        return std::nullopt;
    }
    // Where several windows match in size too, the first in tree order wins.
    for (const SwayWindow& match : matches) {
        if (match.content.size() == size) {
            return match;
        }
    }
    return std::nullopt;
}

} // namespace form
