"""What the code order's list and the linker script agree on: a function's base name, and its hash."""

import hashlib
import subprocess

# The line of the list after which functions are named rather than hashed.
BY_NAME = "[by name]"


def base_name(name):
    """A function's name without what the optimiser appends to its copies (.lto_priv.0, .constprop.1, .cold...)."""
    return name.split(".", 1)[0]


def name_hash(name):
    """Six hexadecimal digits: among the program's 60,000 names, two share one a few dozen times, and the linker then
    lays both out first, which costs nothing but a little room."""
    return hashlib.blake2b(name.encode(), digest_size=3).hexdigest()


def defined_functions(archives):
    """The base names of the functions with code that the archives' objects define."""
    listed = subprocess.run(["nm", "--defined-only", "--no-sort", *archives], check=True, capture_output=True,
                            text=True)
    names = set()
    for line in listed.stdout.splitlines():
        fields = line.split()
        if len(fields) == 3 and fields[1] in "tTwW":
            names.add(base_name(fields[2]))
    return names
