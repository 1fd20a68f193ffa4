# Reads C++ headers and sources and prints what scripts/check-layers.sh judges, one fact a line,
# each file named by its path below the folder given as -v src=<folder>/:
#   C <file> <line> <class>           a class, struct or union defined with a body (nested ones too;
#                                     one without a name is called {unnamed}<file>:<line>)
#   B <class> <base>                  one of its bases, without template arguments
#   A <file> <line> <alias> <class>   an alias of a class at namespace scope (using, typedef)
#   E <file> <line> <class> <member>  a member of class that takes the window's keys or mouse
#   M <file> <line> <class> <name>    a definition at namespace scope of a member of class, name
#                                     as written (Class::Member, Class<Args>::operator==)
#   P <file> <line> <name> <kind>     a name private to a source file (.cpp): a function, variable,
#                                     type or enumerator of an unnamed namespace, a static or
#                                     inline function, a static or const variable, a type or alias
#                                     at the file's namespace scope, or a macro left defined; name
#                                     carries its named namespaces (Outer::Name), an alias's kind
#                                     what it stands for (alias=std::filesystem)
#   N <file> <line> <name> <kind>     a name a header gives every file that includes it: a type,
#                                     a class named ahead (declared), an enumerator, a function, a
#                                     variable (extern when declared so), an alias or a macro
#   S <file> <line> <name> <kind>     a function or variable a source file declares for the whole
#                                     program (neither static nor const nor of an unnamed
#                                     namespace), name as for P
# Declarations are read by their tokens, as a compiler reads them, not by a line's indent:
# comments, literals and preprocessor lines are dropped, braces are matched, and the bodies of
# functions and initialisers skipped. Every branch of an #if is read but an "#if 0" one, each from
# the state the #if found. Templates, specialisations, operators, constructors with initialiser
# lists and nested classes are read; so is a macro that holds a qualified name (Class::Name),
# expanded where it is used at namespace scope, whether a header or the file itself defines it.
# Plain awk: mawk runs it.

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

# A name at the file's namespace scope: private to a source file, given by a header to every file
# that includes it.
function name_fact(name, at, kind) {
    if (name != "")
        print source ? "P" : "N", file, at, namespace_path() name, kind
}

# An alias declared at head tokens from..to: a fact of its kind, and an alias fact when it names
# a class (a plain name, qualified or with template arguments).
function alias_name(name, at, from, to,    i, depth, target) {
    name_fact(name, at, "alias=" joined(from, to))
    target = ""
    depth = 0
    for (i = from; i <= to; ++i) {
        if (h[i] == "<")
            ++depth
        else if (h[i] == ">")
            --depth
        else if (depth == 0 && is_ident(h[i]))
            target = h[i]
        else if (depth == 0 && h[i] !~ /^(::|class|struct|union|typename)$/)
            return
    }
    if (target != "")
        print "A", file, at, name, target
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
        if (file_level(sp))
            name_fact(name, at, "type")
        enum_names = file_level(sp) && !scoped
        enum_expect = 1
        enum_pd = 0
        push("enum", name)
        return 1
    }
    if (!special && name == "") {
        # A class without a name, known by its bases alone.
        name = "{unnamed}" file ":" at
        print "C", file, at, name
    } else if (!special) {
        print "C", file, at, name
        if (qualified != "")
            print "M", file, at, qualified, chain
        else if (file_level(sp))
            name_fact(name, at, "type")
    }
    if (!special) {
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
function end_declaration(    e, i, d, s, name, chain, at, quals, last, is_static, is_const, is_function, is_extern) {
    if (declared || hn == 0)
        return
    declared = 1
    # An alias template's parameters stand as "<>".
    s = (h[1] == "template" && h[2] == "<" && h[3] == ">") ? 4 : 1
    if (h[s] == "using") {
        if (hn >= s + 2 && h[s + 2] == "=" && is_ident(h[s + 1]))
            alias_name(h[s + 1], hl[s + 1], s + 3, hn)
        return
    }
    if (h[1] == "namespace") {
        if (hn >= 3 && h[3] == "=" && is_ident(h[2]))
            name_fact(h[2], hl[2], "alias=" joined(4, hn))
        return
    }
    if (h[1] ~ /^(static_assert|friend)$/)
        return
    if (h[1] == "typedef") {
        if (hn >= 3 && is_ident(h[hn]))
            alias_name(h[hn], hl[hn], 2, hn - 1)
        return
    }
    if (h[1] == "extern" && h[2] == "template")
        return
    is_extern = 0
    for (i = 1; i <= hn; ++i)
        if (h[i] == "typedef")
            return
        else if (h[i] == "extern")
            is_extern = 1
    # A class named ahead of its definition.
    if (!fp && !eq && hn == 2 && h[1] ~ /^(class|struct|union)$/ && is_ident(h[2])) {
        if (!source)
            name_fact(h[2], hl[2], "declared")
        else if (in_unnamed())
            name_fact(h[2], hl[2], "type")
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
    if ((h[1] == "template" && h[2] != "<") || op || name == "main")
        return
    if (!source) {
        name_fact(name, at, is_extern ? "extern" : fp ? "function" : "variable")
        return
    }
    if (is_extern)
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
        name_fact(name, at, is_function ? "function" : "variable")
    else
        print "S", file, at, namespace_path() name, is_function ? "function" : "variable"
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
        if (enum_expect && enum_names && is_ident(t))
            name_fact(t, line, "enumerator")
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

# The parser's state, kept at an #if (level d) so that each later branch is read from it.
function save_state(d,    i) {
    saved[d, "sp"] = sp
    for (i = 1; i <= sp; ++i) {
        saved[d, "sk", i] = sk[i]
        saved[d, "sn", i] = sn[i]
        saved[d, "nest", i] = nest[i]
    }
    saved[d, "hn"] = hn
    for (i = 1; i <= hn; ++i) {
        saved[d, "h", i] = h[i]
        saved[d, "hl", i] = hl[i]
    }
    saved[d, "flags"] = skip " " skip_after " " pd " " eq " " fp " " init " " op " " tmode " " td " " \
        tpd " " attr " " declared " " enum_names " " enum_expect " " enum_pd
}

function restore_state(d,    i, f) {
    sp = saved[d, "sp"]
    for (i = 1; i <= sp; ++i) {
        sk[i] = saved[d, "sk", i]
        sn[i] = saved[d, "sn", i]
        nest[i] = saved[d, "nest", i]
    }
    hn = saved[d, "hn"]
    for (i = 1; i <= hn; ++i) {
        h[i] = saved[d, "h", i]
        hl[i] = saved[d, "hl", i]
    }
    split(saved[d, "flags"], f, " ")
    skip = f[1] + 0; skip_after = f[2]; pd = f[3] + 0; eq = f[4] + 0; fp = f[5] + 0; init = f[6] + 0
    op = f[7] + 0; tmode = f[8] + 0; td = f[9] + 0; tpd = f[10] + 0; attr = f[11] + 0
    declared = f[12] + 0; enum_names = f[13] + 0; enum_expect = f[14] + 0; enum_pd = f[15] + 0
}

# Text split into tokens (tok[1..n]; returns n): comments dropped, each literal the token "".
function tokenize(text, tok,    n, count, k, all) {
    text = clean(text)
    gsub(/::/, " \001 ", text)
    gsub(/[^A-Za-z0-9_ \t\001"]/, " & ", text)
    gsub(/\001/, "::", text)
    count = split(text, all, /[ \t]+/)
    n = 0
    for (k = 1; k <= count; ++k)
        if (all[k] != "")
            tok[++n] = all[k]
    return n
}

# "#define NAME(params) body" or "#define NAME body", kept when the body holds a qualified name;
# kept across files when a header defines it (header 1), for this file alone otherwise.
function remember_macro(text, header,    name, params, keep) {
    if (!match(text, /^define[ \t]+[A-Za-z_][A-Za-z0-9_]*/))
        return
    name = substr(text, RSTART, RLENGTH)
    sub(/^define[ \t]+/, "", name)
    text = substr(text, RSTART + RLENGTH)
    params = ""
    if (substr(text, 1, 1) == "(") {
        params = substr(text, 2, index(text, ")") - 2)
        gsub(/[ \t]/, "", params)
        text = substr(text, index(text, ")") + 1)
        # A macro without parameters still takes its "()".
        params = "(" params
    }
    keep = in_comment
    in_comment = 0
    text = clean(text)
    in_comment = keep
    if (text !~ /::/)
        return
    macro_body[name] = text
    macro_params[name] = params
    if (!header)
        file_macro[name] = 1
}

function forget_macro(name) {
    delete macro_body[name]
    delete macro_params[name]
}

# A preprocessor line: which branch of an #if is read, macros a file leaves defined and macros
# that may define members.
function directive(text,    name) {
    sub(/^[ \t]*#[ \t]*/, "", text)
    if (text ~ /^if/) {
        ++pp_depth
        pp_outer[pp_depth] = pp_depth > 1 && pp_skip[pp_depth - 1]
        pp_skip[pp_depth] = pp_outer[pp_depth] || text ~ /^if[ \t]+0[ \t]*$/
        save_state(pp_depth)
        return
    }
    if (text ~ /^(else|elif)/) {
        if (pp_depth > 0) {
            restore_state(pp_depth)
            pp_skip[pp_depth] = pp_outer[pp_depth]
        }
        return
    }
    if (text ~ /^endif/) {
        if (pp_depth > 0)
            --pp_depth
        return
    }
    if ((pp_depth > 0 && pp_skip[pp_depth]) || !match(text, /^(define|undef)[ \t]+[A-Za-z_][A-Za-z0-9_]*/))
        return
    name = substr(text, RSTART, RLENGTH)
    sub(/^[a-z]+[ \t]+/, "", name)
    if (text ~ /^define/) {
        if (!(name in defined_macro))
            defined_macro[name] = FNR
        delete undefined_macro[name]
        remember_macro(text, !source)
    } else {
        undefined_macro[name] = 1
        forget_macro(name)
    }
}

# A token at namespace scope may call a macro that holds a qualified name: its expansion is read in
# its place, at the line of its name.
function at_namespace_scope() {
    return !skip && (sp == 0 || sk[sp] != "class" && sk[sp] != "enum")
}

function feed(t) {
    if (call_state == 1) {
        if (t == "(") {
            call_state = 2
            call_depth = 1
            call_args = 1
            call_arg[1] = ""
            return
        }
        call_state = 0
        token(call_name)
    } else if (call_state == 2) {
        if (t == "(")
            ++call_depth
        else if (t == ")" && --call_depth == 0) {
            call_state = 0
            expand(call_name, call_line)
            return
        }
        if (t == "," && call_depth == 1)
            call_arg[++call_args] = ""
        else
            call_arg[call_args] = call_arg[call_args] " " t
        return
    }
    if ((t in macro_body) && !(t in expanding) && at_namespace_scope()) {
        if (macro_params[t] == "") {
            call_args = 0
            expand(t, line)
        } else {
            call_state = 1
            call_name = t
            call_line = line
        }
        return
    }
    token(t)
}

function expand(name, at,    params, np, given, named, body, n, i, j, out, m, value, vn, glue, keep) {
    np = split(substr(macro_params[name], 2), params, ",")
    for (i = 1; i <= call_args; ++i)
        given[i] = call_arg[i]
    for (i = 1; i <= np; ++i) {
        if (params[i] != "...") {
            named[params[i]] = given[i]
            continue
        }
        named["__VA_ARGS__"] = ""
        for (j = i; j <= call_args; ++j)
            named["__VA_ARGS__"] = named["__VA_ARGS__"] (j > i ? " ," : "") given[j]
    }
    n = tokenize(macro_body[name], body)
    m = 0
    glue = 0
    for (i = 1; i <= n; ++i) {
        if (body[i] == "#" && i < n && body[i + 1] == "#") {
            # Pasting: the next token joins the last one.
            glue = 1
            ++i
            continue
        }
        if (body[i] == "#" && i < n && (body[i + 1] in named)) {
            out[++m] = "\"\""
            ++i
            continue
        }
        if (body[i] in named) {
            vn = split(named[body[i]], value, /[ \t]+/)
        } else {
            vn = 1
            value[1] = body[i]
        }
        for (j = 1; j <= vn; ++j) {
            if (value[j] == "")
                continue
            if (glue && m > 0)
                out[m] = out[m] value[j]
            else
                out[++m] = value[j]
            glue = 0
        }
    }
    keep = line
    line = at
    expanding[name] = 1
    for (i = 1; i <= m; ++i)
        feed(out[i])
    delete expanding[name]
    line = keep
}

function end_file(    name) {
    for (name in defined_macro)
        if (!(name in undefined_macro))
            print source ? "P" : "N", file, defined_macro[name], name, "macro"
    for (name in defined_macro)
        delete defined_macro[name]
    for (name in undefined_macro)
        delete undefined_macro[name]
    for (name in file_macro)
        forget_macro(name)
    for (name in file_macro)
        delete file_macro[name]
    if (call_state == 1)
        token(call_name)
    call_state = 0
}

# The macros of the headers, known before any file is read: a header's macro is used in the files
# that include it, which may come first.
function read_header_macros(path,    text, pending, more, depth, skipped) {
    more = 0
    depth = 0
    while ((getline text < path) > 0) {
        if (more) {
            pending = pending " " text
        } else if (text ~ /^[ \t]*#/) {
            pending = text
        } else {
            continue
        }
        more = sub(/\\$/, "", pending)
        if (more)
            continue
        sub(/^[ \t]*#[ \t]*/, "", pending)
        if (pending ~ /^if/)
            skipped[++depth] = (depth > 1 && skipped[depth - 1]) || pending ~ /^if[ \t]+0[ \t]*$/
        else if (pending ~ /^endif/ && depth > 0)
            --depth
        else if (depth > 0 && skipped[depth])
            continue
        else if (pending ~ /^define/)
            remember_macro(pending, 1)
        else if (sub(/^undef[ \t]+/, "", pending)) {
            sub(/[^A-Za-z0-9_].*/, "", pending)
            forget_macro(pending)
        }
    }
    close(path)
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
    for (a = 1; a < ARGC; ++a)
        if (ARGV[a] ~ /\.h$/)
            read_header_macros(ARGV[a])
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
        directive_text = directive_text " " $0
        continued = sub(/\\$/, "", directive_text)
        if (!continued)
            directive(directive_text)
        next
    }
    if (!in_comment && $0 ~ /^[ \t]*#/) {
        directive_text = $0
        continued = sub(/\\$/, "", directive_text)
        if (!continued)
            directive(directive_text)
        next
    }
    if (pp_depth > 0 && pp_skip[pp_depth])
        next
    count = tokenize($0, tokens)
    for (k = 1; k <= count; ++k)
        feed(tokens[k])
}

END {
    if (NR > 0)
        end_file()
}
