"""Several generators write into the same scene, and some of their groups also hold
hand-made parts; rewriting a group keeps what others added to it."""


def keep_added(old, new):
    """Fill `new` (a freshly generated object) with what `old` (the same object as
    committed) carries beyond it: components it lacks, fields of its components left
    unset, and children, each kept at its place among the siblings."""
    by_type = {c["type"]: c for c in new.get("components", [])}
    for c in old.get("components", []):
        mine = by_type.get(c["type"])
        if mine is None:
            new.setdefault("components", []).append(c)
        else:
            for k, v in c.items():
                mine.setdefault(k, v)
    old_children = {c.get("name"): c for c in old.get("children", [])}
    out = list(new.get("children", []))
    for c in out:
        if c.get("name") in old_children:
            keep_added(old_children[c["name"]], c)
    mine = {c.get("name") for c in out}
    prev = None
    for c in old.get("children", []):
        if c.get("name") not in mine:
            at = 0 if prev is None else next(i for i, x in enumerate(out) if x.get("name") == prev) + 1
            out.insert(at, c)
        prev = c.get("name")
    if out:
        new["children"] = out
