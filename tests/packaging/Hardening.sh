# Sourced by the install and package tests.
# hardening_faults FILE all|link: prints what an ELF file lacks of a
# distribution's hardening, one line each, nothing when it has it all.
# "link" checks what the linker gives (position independence, read-only
# relocations bound at start); "all" also what the compiler gives an
# optimised build (stack protector, fortified calls).
hardening_faults() {
    local file=$1 level=$2 dynamic symbols
    dynamic=$(readelf -dW "$file")
    symbols=$(readelf --dyn-syms -W "$file")
    readelf -hW "$file" | grep -q 'Type: *EXEC' && echo "not position-independent"
    readelf -lW "$file" | grep -q GNU_RELRO || echo "no read-only relocations (RELRO)"
    grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || echo "relocations not bound at start (BIND_NOW)"
    [ "$level" = all ] || return 0
    grep -q ' __stack_chk_fail' <<<"$symbols" || echo "no stack protector"
    # Fortified at level 2, every call of the printf family takes its checked
    # form; memcpy and the like only where the size is known when compiling,
    # so their plain forms prove nothing (hardening-check's false alarm).
    if grep -Eq ' v?[sfn]*printf(@|$)' <<<"$symbols" && ! grep -Eq ' __v?[sfn]*printf_chk(@|$)' <<<"$symbols"; then
        echo "no fortified calls"
    fi
    return 0
}
