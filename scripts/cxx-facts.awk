# Reads C++ headers and sources and prints what scripts/check-layers.sh judges, one fact a line,
# each file named by its path below the folder given as -v src=<folder>/:
#   C <file> <line> <class>           a class, struct or union defined with a body (nested ones too)
#   B <class> <base>                  one of its bases, without template arguments
#   E <file> <line> <class> <member>  a member of class that takes the window's keys or mouse
#   M <file> <line> <class> <name>    a definition at namespace scope of a member of class, name
#                                     as written (Class::Member, Class<Args>::operator==)
#   P <file> <line> <name> <kind>     a name private to a source file (.cpp): a function, variable,
#                                     type or enumerator of an unnamed namespace, a static or
#                                     inline function, a static or const variable, a type or alias
#                                     at the file's namespace scope, or a macro left defined; name
#                                     carries its named namespaces (Outer::Name), an alias's kind
#                                     what it stands for (alias=std::filesystem)
# Declarations are read by their tokens, as a compiler reads them, not by a line's indent:
# comments, literals and preprocessor lines are dropped (of an #if, the first branch is read),
# braces are matched, and the bodies of functions and initialisers skipped. Templates,
# specialisations, operators, constructors with initialiser lists and nested classes are read;
# macros that expand to declarations are not. Plain awk: mawk runs it.

function reset_head() {
    hn = 0; pd = 0; eq = 0; fp = 0; init = 0; op = 0; tmode = 0; td = 0; tpd = 0; attr = 0
    declared = 0
}

function is_ident(t) {
    return t ~ /^[A-Za-z_][A-Za-z0-9_]*$/ && !(t in keyword)
}

function add_head(t) {
    h[++hn] = t
    hl[hn] = line
}

# Head tokens from..to joined, with a space only between two words.
function joined(from, to,    out, i) {
    out = ""
    for (i = from; i <= to; ++i)
        out = out (out ~ /[A-Za-z0-9_]$/ && h[i] ~ /^[A-Za-z0-9_]/ ? " " : "") h[i]
    return out
}

# True when a "(" after head token i opens a declarator's parameters.
function opens_parameters(i) {
    if (op && i >= op)
        return i > op
    # A declarator in parentheses: void (name)(...).
    if (h[i] == ")" && i > 2 && is_ident(h[i - 1]) && h[i - 2] == "(")
        return 1
    return is_ident(h[i]) || h[i] == ">"
}

# The index of the "<" that the ">" at head index i closes; 0 when there is none.
function open_angle(i,    depth) {
    depth = 0
    for (; i >= 1; --i) {
        if (h[i] == ">")
            ++depth
        else if (h[i] == "<" && --depth == 0)
            return i
    }
    return 0
}

# True when no class or enum encloses scope level upto (the current scope: sp).
function file_level(upto,    i) {
    for (i = 1; i <= upto; ++i)
        if (sk[i] == "class" || sk[i] == "enum")
            return 0
    return 1
}

function in_unnamed(    i) {
    for (i = 1; i <= sp; ++i)
        if (sk[i] == "anon")
            return 1
    return 0
}

# The named namespaces around the current scope, as a prefix "A::B::".
function namespace_path(    i, path) {
    path = ""
    for (i = 1; i <= sp; ++i)
        if (sk[i] == "ns")
            path = path sn[i] "::"
    return path
}

function private_name(name, at, kind) {
    if (source && name != "")
        print "P", file, at, namespace_path() name, kind
}

function push(kind, name) {
    ++sp
    sk[sp] = kind
    sn[sp] = name
    nest[sp] = 1
}

# The head is a class, struct, union or enum whose body is about to open: records it and opens its
# scope. Returns 0 when the head is something else.
function open_class(    k, i, j, kind, scoped, name, chain, qualified, at, special, depth, base) {
    for (k = 1; k <= hn; ++k)
        if (h[k] ~ /^(class|struct|union|enum)$/)
            break
    if (k > hn)
        return 0
    for (i = 1; i < k; ++i)
        if (h[i] !~ /^(template|<|>|typedef|static|inline|constexpr|const|export)$/)
            return 0
    kind = h[k]
    scoped = 0
    j = k + 1
    if (kind == "enum" && j <= hn && h[j] ~ /^(class|struct)$/) {
        scoped = 1
        ++j
    }
    name = ""; chain = ""; qualified = ""; at = hl[k]
    while (j <= hn && is_ident(h[j])) {
        if (name != "") {
            qualified = name
            chain = chain "::"
        }
        name = h[j]
        chain = chain h[j]
        at = hl[j]
        if (++j <= hn && h[j] == "::")
            ++j
        else
            break
    }
    special = 0
    if (j <= hn && h[j] == "<") {
        special = 1
        for (depth = 0; j <= hn; ++j) {
            if (h[j] == "<")
                ++depth
            else if (h[j] == ">" && --depth == 0)
                break
        }
        ++j
    }
    if (j <= hn && h[j] == "final")
        ++j
    if (j <= hn && h[j] != ":")
        return 0
    if (kind == "enum") {
        if (name != "" && file_level(sp))
            private_name(name, at, "type")
        enum_private = source && file_level(sp) && !scoped
        enum_expect = 1
        enum_pd = 0
        push("enum", name)
        return 1
    }
    if (!special && name != "") {
        print "C", file, at, name
        if (qualified != "")
            print "M", file, at, qualified, chain
        else if (file_level(sp))
            private_name(name, at, "type")
        # Bases: the last name of each before its template arguments.
        base = ""
        depth = 0
        for (++j; j <= hn + 1; ++j) {
            if (j > hn || (h[j] == "," && depth == 0)) {
                if (base != "")
                    print "B", name, base
                base = ""
            } else if (h[j] == "<") {
                ++depth
            } else if (h[j] == ">") {
                --depth
            } else if (depth == 0 && is_ident(h[j])) {
                base = h[j]
            }
        }
    }
    push("class", name)
    return 1
}

function open_namespace(    i, names) {
    names = 0
    for (i = 1; i <= hn; ++i)
        if (is_ident(h[i])) {
            push("ns", h[i])
            ++names
        }
    if (!names)
        push("anon", "")
    # One "}" closes the nested names of "namespace A::B {".
    nest[sp] = names > 1 ? names : 1
}

# A declaration at namespace scope ends: a qualified name is a member defined here, an unqualified
# one may be private to the file.
function end_declaration(    e, i, d, name, chain, at, quals, last, is_static, is_const, is_function) {
    if (declared || hn == 0)
        return
    declared = 1
    if (h[1] == "using") {
        if (hn >= 3 && h[3] == "=" && is_ident(h[2]))
            private_name(h[2], hl[2], "alias=" joined(4, hn))
        return
    }
    if (h[1] == "namespace") {
        if (hn >= 3 && h[3] == "=" && is_ident(h[2]))
            private_name(h[2], hl[2], "alias=" joined(4, hn))
        return
    }
    if (h[1] ~ /^(static_assert|friend)$/)
        return
    for (i = 1; i <= hn; ++i)
        if (h[i] ~ /^(typedef|extern)$/)
            return
    # A class named ahead of its definition.
    if (!fp && !eq && hn == 2 && h[1] ~ /^(class|struct|union)$/ && is_ident(h[2])) {
        if (in_unnamed())
            private_name(h[2], hl[2], "type")
        return
    }
    e = fp ? fp : (eq ? eq : hn + 1)
    if (!fp)
        for (i = 1; i < e; ++i)
            if (h[i] == "[") {
                e = i
                break
            }
    d = e - 1
    if (op && op < e) {
        name = joined(op, e - 1)
        at = hl[op]
        d = op - 1
    } else {
        if (d > 2 && h[d] == ")" && h[d - 2] == "(")
            e = d--
        if (d >= 1 && h[d] == ">")
            d = open_angle(d) - 1
        if (d < 1 || !is_ident(h[d]))
            return
        name = joined(d, e - 1)
        at = hl[d]
        if (d > 1 && h[d - 1] == "~") {
            name = "~" name
            --d
        }
        --d
    }
    quals = 0
    last = ""
    while (d >= 2 && h[d] == "::") {
        i = d - 1
        if (h[i] == ">")
            i = open_angle(i) - 1
        if (i < 1 || !is_ident(h[i]))
            break
        if (!quals)
            last = h[i]
        ++quals
        name = joined(i, d - 1) "::" name
        d = i - 1
    }
    if (quals) {
        print "M", file, at, last, name
        return
    }
    # Explicit instantiations, operators (told apart by their operands) and main are no file's
    # own names.
    if (!source || (h[1] == "template" && h[2] != "<") || op || name == "main")
        return
    is_static = 0
    is_const = 0
    for (i = 1; i <= d; ++i) {
        if (h[i] == "static" || (fp && h[i] == "inline"))
            is_static = 1
        if (h[i] ~ /^(const|constexpr|constinit)$/)
            is_const = 1
    }
    is_function = fp > 0
    if (in_unnamed() || is_static || (!is_function && is_const))
        private_name(name, at, is_function ? "function" : "variable")
}

# Skips the block a "{" opens; after it the declaration goes on ("continue"; its head holds "{}"
# in the block's place) or has ended ("end").
function skip_block(after) {
    skip = 1
    skip_after = after
    if (after == "continue")
        add_head("{}")
}

# A token of the head of a declaration, at namespace or class scope.
function head_token(t) {
    if (attr) {
        if (t == "[")
            ++attr
        else if (t == "]")
            --attr
        return
    }
    if (td) {
        if (t == "(")
            ++tpd
        else if (t == ")")
            --tpd
        else if (tpd == 0 && t == "<")
            ++td
        else if (tpd == 0 && t == ">")
            --td
        return
    }
    if (tmode) {
        tmode = 0
        if (t == "<") {
            # A template's parameters stand as "<>" in the head.
            td = 1
            add_head("<")
            add_head(">")
            return
        }
    }
    if (t == "[" && hn > 0 && h[hn] == "[") {
        # An attribute, [[...]], is left out.
        --hn
        attr = 2
        return
    }
    if (t == "(") {
        if (pd == 0 && !eq && !fp && hn > 0 && opens_parameters(hn))
            fp = hn + 1
        ++pd
    } else if (t == ")") {
        if (pd)
            --pd
    } else if (t == "=" && pd == 0 && !eq && !fp && !op) {
        eq = hn + 1
    } else if (t == ":" && pd == 0 && fp && !eq) {
        init = 1
    } else if (t == "operator" && !fp && !eq) {
        op = hn + 1
    } else if (t == "template" && (hn == 0 || h[hn] == ">")) {
        tmode = 1
    }
    add_head(t)
}

# A "{" after a declarator with parameters: the body, or a member's brace initialiser in a
# constructor's list.
function opens_body() {
    return !(init && (is_ident(h[hn]) || h[hn] == ">"))
}

function namespace_token(t,    i, levels) {
    if (attr || td || tmode) {
        head_token(t)
    } else if (t == ";" && pd == 0) {
        end_declaration()
        reset_head()
    } else if (t == "{" && pd == 0) {
        if (!eq && !fp) {
            for (i = 1; i <= hn; ++i)
                if (h[i] == "namespace")
                    break
            if (i <= hn) {
                open_namespace()
                reset_head()
            } else if (hn == 2 && h[1] == "extern" && h[2] == "\"\"") {
                push("extern", "")
                reset_head()
            } else if (open_class()) {
                reset_head()
            } else {
                # A variable with a brace initialiser.
                end_declaration()
                skip_block("continue")
            }
        } else if (eq || !opens_body()) {
            skip_block("continue")
        } else {
            end_declaration()
            skip_block("end")
        }
    } else if (t == "{") {
        skip_block("continue")
    } else if (t == "}") {
        for (levels = sp > 0 ? nest[sp] : 0; levels > 0 && sp > 0; --levels)
            --sp
        reset_head()
    } else {
        head_token(t)
    }
}

function class_token(t) {
    if (attr || td || tmode) {
        head_token(t)
    } else if (t == ";" && pd == 0) {
        reset_head()
    } else if (t == "{" && pd == 0) {
        if (!eq && !fp && open_class())
            reset_head()
        else if (fp && !eq && opens_body())
            skip_block("end")
        else
            skip_block("continue")
    } else if (t == "{") {
        skip_block("continue")
    } else if (t == "}") {
        --sp
        reset_head()
    } else if (t == ":" && pd == 0 && hn == 1 && h[1] ~ /^(public|private|protected)$/) {
        reset_head()
    } else {
        if (t == "(" && pd == 0 && !eq && !fp && hn > 0 && h[hn] ~ /^On(Key|Mouse|SpecialKey)/)
            print "E", file, hl[hn], sn[sp], h[hn]
        head_token(t)
    }
}

function enum_token(t) {
    if (t == "}") {
        --sp
        reset_head()
    } else if (t == "{") {
        skip_block("continue")
    } else if (t == "(") {
        ++enum_pd
    } else if (t == ")") {
        --enum_pd
    } else if (t == "," && enum_pd == 0) {
        enum_expect = 1
    } else {
        if (enum_expect && enum_private && is_ident(t))
            private_name(t, line, "enumerator")
        enum_expect = 0
    }
}

function token(t) {
    if (skip) {
        if (t == "{")
            ++skip
        else if (t == "}" && --skip == 0 && skip_after == "end")
            reset_head()
    } else if (sp > 0 && sk[sp] == "enum") {
        enum_token(t)
    } else if (sp > 0 && sk[sp] == "class") {
        class_token(t)
    } else {
        namespace_token(t)
    }
}

# The line without comments, each string or character literal the token "".
function clean(s,    out, c, j, n) {
    out = ""
    while (s != "") {
        if (in_comment) {
            j = index(s, "*/")
            if (j == 0)
                return out
            s = substr(s, j + 2)
            in_comment = 0
            out = out " "
            continue
        }
        if (!match(s, /["'\/]/))
            return out s
        out = out substr(s, 1, RSTART - 1)
        c = substr(s, RSTART, 1)
        s = substr(s, RSTART)
        if (c == "/") {
            if (substr(s, 2, 1) == "/")
                return out
            if (substr(s, 2, 1) == "*") {
                in_comment = 1
                s = substr(s, 3)
            } else {
                out = out "/"
                s = substr(s, 2)
            }
            continue
        }
        n = length(s)
        for (j = 2; j <= n; ++j) {
            if (substr(s, j, 1) == "\\")
                ++j
            else if (substr(s, j, 1) == c)
                break
        }
        out = out " \"\" "
        s = substr(s, j + 1)
    }
    return out
}

# A preprocessor line: macros a source file leaves defined, and which branch of an #if is read.
function directive(text,    name) {
    sub(/^[ \t]*#[ \t]*/, "", text)
    if (text ~ /^if/) {
        pp_skip[++pp_depth] = pp_depth > 1 && pp_skip[pp_depth - 1]
        return
    }
    if (text ~ /^(else|elif)/) {
        pp_skip[pp_depth] = 1
        return
    }
    if (text ~ /^endif/) {
        if (pp_depth > 0)
            --pp_depth
        return
    }
    if (!source || (pp_depth > 0 && pp_skip[pp_depth]) || !match(text, /^(define|undef)[ \t]+[A-Za-z_][A-Za-z0-9_]*/))
        return
    name = substr(text, RSTART, RLENGTH)
    sub(/^[a-z]+[ \t]+/, "", name)
    if (text ~ /^define/ && !(name in defined_macro))
        defined_macro[name] = FNR
    else if (text ~ /^undef/)
        undefined_macro[name] = 1
}

function end_file(    name) {
    for (name in defined_macro)
        if (!(name in undefined_macro))
            print "P", file, defined_macro[name], name, "macro"
    for (name in defined_macro)
        delete defined_macro[name]
    for (name in undefined_macro)
        delete undefined_macro[name]
}

BEGIN {
    split("alignas alignof asm auto bool break case catch char char8_t char16_t char32_t class " \
          "co_await co_return co_yield concept const consteval constexpr constinit const_cast " \
          "continue decltype default delete do double dynamic_cast else enum explicit export extern " \
          "false float for friend goto if inline int long mutable namespace new noexcept nullptr " \
          "operator private protected public register reinterpret_cast requires return short signed " \
          "sizeof static static_assert static_cast struct switch template this thread_local throw " \
          "true try typedef typeid typename union unsigned using virtual void volatile wchar_t while " \
          "final override __attribute__", words, " ")
    for (w in words)
        keyword[words[w]] = 1
}

FNR == 1 {
    if (NR > 1)
        end_file()
    file = FILENAME
    if (index(file, src) == 1)
        file = substr(file, length(src) + 1)
    source = file ~ /\.(cpp|cc|c)$/
    in_comment = 0
    continued = 0
    pp_depth = 0
    skip = 0
    sp = 0
    reset_head()
}

{
    line = FNR
    if (continued) {
        continued = $0 ~ /\\$/
        next
    }
    if (!in_comment && $0 ~ /^[ \t]*#/) {
        continued = $0 ~ /\\$/
        directive($0)
        next
    }
    if (pp_depth > 0 && pp_skip[pp_depth])
        next
    text = clean($0)
    gsub(/::/, " \001 ", text)
    gsub(/[^A-Za-z0-9_ \t\001"]/, " & ", text)
    gsub(/\001/, "::", text)
    count = split(text, tokens, /[ \t]+/)
    for (k = 1; k <= count; ++k)
        if (tokens[k] != "")
            token(tokens[k])
}

END {
    if (NR > 0)
        end_file()
}
