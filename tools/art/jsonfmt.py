"""Writes JSON the way the content files are laid out: objects and lists on one line when they fit
in 120 columns, otherwise one entry per line, two spaces deep."""

import json


def dumps(value, indent=0, width=120):
    flat = json.dumps(value, separators=(", ", ": "), ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + _value(v, indent + 2, len(json.dumps(k)) + 2, width)
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def _value(v, indent, key, width):
    flat = json.dumps(v, separators=(", ", ": "), ensure_ascii=False)
    if len(flat) + indent + key <= width:
        return flat
    return dumps(v, indent, width - key if not isinstance(v, (dict, list)) else width)


def write(path, value):
    with open(path, "w") as f:
        f.write(dumps(value) + "\n")
