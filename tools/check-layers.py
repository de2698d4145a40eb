#!/usr/bin/env python3
"""Fails on an #include that reaches up a layer, and on folders that include
each other.

The libraries of src/ are layered from the bottom up as LIBRARIES lists them,
the web service (service/, which links nothing of them but the termination
signals of platform) above them. A library with a layers.txt is layered
inside too, its folders from the bottom up as that file lists them (CMake adds
them in the same order): a file includes only its own layer and those before
it. A backend folder ("backend <folder>" there) may include any layer of its
library; of the rest, only a source file (not a header) may include a
backend, so no backend type leaks through an interface. A composition root
("root <folder>", "." for the library's top folder) may include anything of its
library, and only the libraries above include it.

Whatever the layers allow, the folders' includes never make a cycle: a
backend that includes a layer which includes it back joins the two as surely
as any other cycle, so each one is reported with the includes that make it.
"""
import collections
import pathlib
import re
import sys

REPOSITORY = pathlib.Path(__file__).resolve().parents[1]
LIBRARIES = ["platform", "items", "kit", "dock", "native", "custom_settings",
             "custom_contents", "themes", "main_window", "onboarding", "app", "service"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layers_file(library):
    """Where a library's folders are listed, if it is layered inside."""
    folder = REPOSITORY / ("service" if library == "service" else "src/" + library)
    return folder / "layers.txt"


def read_layers(path):
    """The layers (bottom up, "" for the library's top folder), the backends
    and the composition roots of a layers.txt."""
    layers, backends, roots = [], [], []
    for line in path.read_text(encoding="utf-8").splitlines():
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] == "backend" and len(words) == 2:
            backends.append(words[1])
        elif words[0] == "root" and len(words) == 2:
            roots.append("" if words[1] == "." else words[1])
        elif len(words) == 1:
            layers.append("" if words[0] == "." else words[0])
        else:
            raise ValueError(f"{path}: cannot read {line!r}")
    return layers, backends, roots


FOLDERS, BACKENDS, ROOTS = {}, {}, {}
for _library in LIBRARIES:
    if layers_file(_library).exists():
        FOLDERS[_library], BACKENDS[_library], ROOTS[_library] = read_layers(layers_file(_library))


def library_and_folder(path):
    """The library and folder of a path relative to src/, or None outside them."""
    parts = path.split("/")
    if parts[0] not in LIBRARIES:
        return None
    folder = parts[1] if len(parts) > 2 else ""
    return parts[0], folder


def violation(source, included):
    """Why `source` (relative to src/) may not include `included`; None if it may."""
    here, there = library_and_folder(source), library_and_folder(included)
    if here is None or there is None:
        return None
    (library, folder), (target_library, target_folder) = here, there
    if library != target_library:
        if LIBRARIES.index(target_library) > LIBRARIES.index(library):
            return f"{library} is below {target_library}"
        return None
    if library not in FOLDERS or folder in ROOTS[library]:
        return None
    if target_folder in ROOTS[library]:
        return f"only the libraries above {library} include its root {target_folder or '.'}"
    backends = BACKENDS[library]
    if folder in backends:
        return None
    if target_folder in backends:
        return None if source.endswith(".cpp") else f"a header includes the backend {target_folder}"
    layers = FOLDERS[library]
    for name in (folder, target_folder):
        if name not in layers:
            return f"{library}/{name} is in no layer"
    if layers.index(target_folder) > layers.index(folder):
        return f"{library}/{folder or '.'} is below {library}/{target_folder}"
    return None


def folder_name(path):
    """A path's folder as a cycle names it."""
    library, folder = library_and_folder(path)
    return f"{library}/{folder}" if folder else library


def cycles(includes):
    """The cycles among the folders of `includes`, a list of (source, included,
    where) with paths relative to src/ and `where` any sortable place: for each set of folders that reach
    each other, those folders and the includes between them, every one of
    which lies on a cycle."""
    edges = collections.defaultdict(list)
    for source, included, where in includes:
        if library_and_folder(source) is None or library_and_folder(included) is None:
            continue
        start, end = folder_name(source), folder_name(included)
        if start != end:
            edges[start].append((end, source, included, where))
    graph = {start: sorted({end for end, *_ in out}) for start, out in edges.items()}

    # Tarjan's strongly connected components, without recursion.
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(graph.get(root, ())))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, successors = work[-1]
            step = next(successors, None)
            if step is not None:
                if step not in index:
                    index[step] = low[step] = len(index)
                    stack.append(step)
                    on_stack.add(step)
                    work.append((step, iter(graph.get(step, ()))))
                elif step in on_stack:
                    low[node] = min(low[node], index[step])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.add(member)
                    if member == node:
                        break
                if len(component) > 1:
                    components.append(component)

    found = []
    for component in sorted(components, key=sorted):
        within = sorted((where, source, included) for start in component
                        for end, source, included, where in edges[start] if end in component)
        found.append((sorted(component), within))
    return found


def includes_under(root):
    """Every quoted include of the files under `root` (src/, whose folders are
    libraries, or a library's own folder such as service/, whose includes name
    it), as (source, included, (file, line number))."""
    base = root.parent if root.name in LIBRARIES else root
    found = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        source = file.relative_to(base).as_posix()
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                found.append((source, match.group(1), (f"{base / source}", number)))
    return found


def main():
    roots = sys.argv[1:] or [str(REPOSITORY / "src"), str(REPOSITORY / "service")]
    includes = [include for root in roots for include in includes_under(pathlib.Path(root))]
    faults = 0
    for source, included, where in includes:
        why = violation(source, included)
        if why:
            print(f"{where[0]}:{where[1]}: includes {included}: {why}")
            faults += 1
    for folders, within in cycles(includes):
        print(f"folders include each other: {' ↔ '.join(folders)}")
        for where, source, included in within:
            print(f"  {where[0]}:{where[1]}: {folder_name(source)} includes {included}")
        faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
