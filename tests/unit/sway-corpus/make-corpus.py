#!/usr/bin/env python3
# Writes the answers of a hostile sway that the unit tests replay and the fuzzer starts from.
# Each file holds the bytes such a sway sends back for a get_tree request. Run it from this
# folder; the files are kept in the repository. The ruler of the answers beginning "genuine"
# is found, pid 1234, "Zumeko", 658 x 65; in every other one, nothing is.
import json
import struct

def frame(payload, kind=4, length=None):
    data = payload.encode() if isinstance(payload, str) else payload
    return b"i3-ipc" + struct.pack("=II", len(data) if length is None else length, kind) + data

def window(**changes):
    node = {"id": 5, "type": "floating_con", "name": "Zumeko", "pid": 1234, "visible": True,
            "rect": {"x": 437, "y": 348, "width": 662, "height": 69},
            "window_rect": {"x": 2, "y": 2, "width": 658, "height": 65}}
    for key, value in changes.items():
        if isinstance(value, dict):
            node[key] = {**node[key], **value}
        else:
            node[key] = value
    return node

def tree(*windows):
    return json.dumps({"id": 1, "type": "root", "nodes": [{"id": 4, "type": "workspace",
                                                           "floating_nodes": list(windows)}]})

def raw(text):
    return tree_text_with(text)

def tree_text_with(node_text):
    return '{"id": 1, "type": "root", "floating_nodes": [' + node_text + ']}'

files = {
    "genuine-tree": frame(tree(window())),
    "x-int-max": frame(tree(window(rect={"x": 2147483647}))),
    "x-int-min": frame(tree(window(rect={"x": -2147483648}))),
    "width-past-int": frame(tree(window(window_rect={"width": 4294967296}))),
    "sum-past-int": frame(tree(window(rect={"x": 2147483000}, window_rect={"x": 1000}))),
    "negative-height": frame(tree(window(window_rect={"height": -65}))),
    "huge-float": frame(raw(json.dumps(window()).replace('"x": 437', '"x": 1e300'))),
    "fraction": frame(raw(json.dumps(window()).replace('"y": 348', '"y": 348.5'))),
    "number-as-text": frame(tree(window(rect={"x": "437"}))),
    "id-zero": frame(tree(window(id=0))),
    "id-negative": frame(tree(window(id=-5))),
    "id-past-32-bits": frame(tree(window(id=9007199254740993))),
    "rect-a-list": frame(tree(window(rect=[437, 348, 662, 69]))),
    "nested-100000": frame('{"nodes": ' + "[" * 100000 + "]" * 100000 + "}"),
    "nested-objects": frame('{"nodes": [' + '{"nodes": [' * 5000 + "]}" * 5000 + "]}"),
    "values-past-limit": frame('{"nodes": [' + ",".join(["[]"] * 60000) + "]}"),
    "unclosed": frame('{"nodes": [' + json.dumps(window())),
    # Brackets within strings are no nesting: a window found.
    "genuine-brackets-in-strings": frame(tree(window(marks=["[[[{{{\\\"" * 50]))),
    "length-lies-long": frame(tree(window()), length=100000),
    "length-lies-short": frame(tree(window()), length=20),
    "length-64-mb": frame(b"", length=64 << 20),
    "another-type": frame(tree(window()), kind=0x80000003),
    "bad-magic": b"i3-ipx" + frame(tree(window()))[6:],
    "header-cut": frame(tree(window()))[:9],
    "not-json": frame("\x00\xff\xfe not json"),
    "a-list": frame("[" + json.dumps(window()) + "]"),
}
for name, data in files.items():
    with open(name + ".answer", "wb") as out:
        out.write(data)
