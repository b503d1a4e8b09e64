"""Runs the staged librarian on small libraries built here."""
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from objfix import (TempDirCase, run_program, GLOBAL, Obj, read_library, scramble, simple_obj,  # noqa: E402
                    write_library)

QVARC = None


def run(args, cwd, stdin=b"", env=None, preexec=None):
    return run_program([QVARC] + args, cwd, stdin, dict(env or {}, TZ="UTC"), preexec)


PCODE = (b"Version 3.1\n"
         b"[v _f `(v ~T0 @X0 0 e ]\n"
         b"[v _g `i ~T0 @X0 0 e ]\n"
         b"[i _g\n-> 1 `i\n]\n"
         b"[v _s `i ~T0 @X0 1 e ]\n"
         b"[v $x `i ~T0 @X0 0 e ]\n")


class Base(TempDirCase):
    def arc(self, *args, **kw):
        return run(list(args), self.d, **kw)

    def three(self):
        self.put("m1.obj", simple_obj(["_a", "_b"], ["_x"]))
        self.put("m2.obj", simple_obj(["_c"], commons=["_cm"]))
        self.put("m3.obj", simple_obj(["_d"]))
        self.assertEqual(self.arc("r", "a.lib", "m1.obj", "m2.obj", "m3.obj")[0], 0)

    def names(self, lib="a.lib"):
        return [m["name"] for m in read_library(self.get(lib))]

    def no_temps(self):
        self.assertEqual(sorted(os.listdir(self.d)), sorted(self.before))


class Replace(Base):
    def test_new_empty_library(self):
        self.assertEqual(self.arc("r", "new.lib")[0], 0)
        self.assertEqual(self.get("new.lib"), b"\0\0\0\0")

    def test_entries_and_bodies(self):
        m1 = simple_obj(["_a", "_b"], ["_x"], extra=b"trailing junk")
        self.put("m1.obj", m1)
        self.put("m2.obj", simple_obj(["_c"], commons=["_cm"]))
        t0 = int(time.time())
        self.assertEqual(self.arc("r", "a.lib", "m1.obj", "m2.obj")[0], 0)
        mods = read_library(self.get("a.lib"))
        self.assertEqual([m["name"] for m in mods], ["m1.obj", "m2.obj"])
        self.assertEqual(mods[0]["syms"], [(0, "_a"), (0, "_b"), (6, "_x")])
        self.assertEqual(mods[1]["syms"], [(0, "_c"), (2, "_cm")])
        # The body ends with the END record: what follows it is not kept.
        self.assertEqual(mods[0]["body"], m1[:-len(b"trailing junk")])
        self.assertEqual(mods[0]["size"], len(mods[0]["body"]))
        self.assertTrue(t0 - 2 <= mods[0]["time"] <= t0 + 5)

    def test_replace_keeps_place_and_repeats(self):
        self.three()
        self.put("m2.obj", simple_obj(["_new"]))
        self.put("m4.obj", simple_obj(["_e"]))
        self.assertEqual(self.arc("r", "a.lib", "m2.obj", "m4.obj")[0], 0)
        mods = read_library(self.get("a.lib"))
        self.assertEqual([m["name"] for m in mods], ["m1.obj", "m2.obj", "m3.obj", "m4.obj"])
        self.assertEqual(mods[1]["syms"], [(0, "_new")])
        # A library name twice: in place through the last, appended through
        # the first; a new name twice is appended twice.
        self.assertEqual(self.arc("r", "a.lib", "m1.obj", "m5.obj", "m1.obj", "m5.obj")[0] != 0, True)
        self.put("m5.obj", simple_obj(["_f"]))
        self.assertEqual(self.arc("r", "a.lib", "m1.obj", "m5.obj", "m1.obj", "m5.obj")[0], 0)
        self.assertEqual(self.names(), ["m1.obj", "m2.obj", "m3.obj", "m4.obj",
                                        "m1.obj", "m5.obj", "m5.obj"])

    def test_basename_and_extension_warning(self):
        self.put("sub/m.obj", simple_obj(["_a"]))
        self.assertEqual(self.arc("-i", "r", "a.lib", "sub/m.obj")[0], 0)
        self.assertEqual(self.names(), ["m.obj"])
        st, _, err = self.arc("r", "lib.x", "sub/m.obj")
        self.assertEqual(st, 0)
        self.assertIn("library file names should have .lib, .lpp or .a extension: lib.x (warning)", err)
        self.assertEqual(read_library(self.get("lib.x"))[0]["name"], "sub/m.obj")

    def test_no_symbols_warning(self):
        self.put("x.obj", simple_obj())
        st, _, err = self.arc("r", "a.lib", "x.obj")
        self.assertEqual((st, err), (0, "module x.obj defines no symbols (warning)\n"))
        self.assertEqual(self.names(), ["x.obj"])
        self.assertEqual(self.arc("-w", "r", "a.lib", "x.obj")[2], "")

    def test_dabs_names_are_definitions(self):
        o = Obj().ident().dabs((1, 0x20, 2, "_port"), (1, 0x30, 1, "")).end()
        self.put("d.obj", o.bytes())
        st, _, err = self.arc("r", "a.lib", "d.obj")
        self.assertEqual((st, err), (0, ""))
        self.assertEqual(read_library(self.get("a.lib"))[0]["syms"], [(0, "_port")])

    def test_many_names(self):
        names = []
        for i in range(260):
            n = "m%03d.obj" % i
            self.put(n, simple_obj(["_s%d" % i]))
            names.append(n)
        self.assertEqual(self.arc("r", "a.lib", *names)[0], 0)
        self.assertEqual(self.arc("o", "a.lib", *reversed(names))[0], 0)
        self.assertEqual(self.names(), list(reversed(names)))

    def test_existing_unreadable_library_is_kept(self):
        self.put("m1.obj", simple_obj(["_a"]))
        os.mkdir(os.path.join(self.d, "dir.lib"))
        st, _, err = self.arc("r", "dir.lib", "m1.obj")
        self.assertEqual(st, 6 if err.startswith("Bad") else 2, err)
        self.assertTrue(os.path.isdir(os.path.join(self.d, "dir.lib")))


class Listing(Base):
    def test_symbols_default_and_wide(self):
        self.three()
        self.put("e.obj", simple_obj())
        self.arc("-w", "r", "a.lib", "e.obj")
        st, out, _ = self.arc("s", "a.lib")
        self.assertEqual(st, 0)
        pad = " " * 16
        self.assertEqual(out, "m1.obj\n" + pad + "D _a\n" + pad + "D _b\n" + pad + "U _x\n"
                         "m2.obj\n" + pad + "D _c\n" + pad + "C _cm\n"
                         "m3.obj\n" + pad + "D _d\n" "e.obj\n" + pad + "\n")
        with open("/dev/full", "w") as full:
            st, _, err = run_program([QVARC, "s", "a.lib"], self.d, stdout=full)
        self.assertEqual((st, err), (6, "Write error on output file\n"))
        st, out, _ = self.arc("-p104", "s", "a.lib", "m1.obj")
        # Two blanks follow a symbol while its line has room.
        self.assertEqual(out, "m1.obj\n" + pad + "D _a  D _b\n" + pad + "U _x  \n")

    def test_modules_and_symbol_search(self):
        self.three()
        ts = read_library(self.get("a.lib"))[0]["time"]
        stamp = time.strftime("%a %b %e %H:%M:%S %Y\n", time.gmtime(ts))
        pad = " " * 16
        cases = [
            (["m"], stamp + pad + "m1.obj\n" + pad + "m2.obj\n" + pad + "m3.obj\n"),
            (["md", "c"], stamp + pad + "m2.obj\n" + pad + " D\n"),
            (["md", "_c"], stamp + pad + "m2.obj\n" + pad + " D\n"),
            (["mu", "x"], stamp + pad + "m1.obj\n" + pad + " U\n"),
            (["mu", "cm"], stamp + pad + "m2.obj\n" + pad + " C\n"),
            (["md", "x"], ""),
            (["mdu", "a"], stamp + pad + "m1.obj\n" + pad + " D\n"),
        ]
        for args, want in cases:
            with self.subTest(args=args):
                st, out, _ = self.arc(args[0], *args[1:], "a.lib")
                self.assertEqual((st, out), (0, want))
        st, _, err = self.arc("mx", "a", "a.lib")
        self.assertEqual((st, err), (6, "Subkeys: d(defined) u(ndefined)\n"))


class Reorder(Base):
    def test_reorder(self):
        self.three()
        before = self.get("a.lib")
        self.assertEqual(self.arc("o", "a.lib")[0], 0)
        self.assertEqual(self.get("a.lib"), before)
        self.assertEqual(self.arc("o", "a.lib", "m3.obj", "m1.obj", "zz.obj")[0], 0)
        mods = read_library(self.get("a.lib"))
        self.assertEqual([m["name"] for m in mods], ["m3.obj", "m1.obj", "m2.obj"])
        self.assertEqual(mods[1]["body"], self.get("m1.obj"))

    def test_delete(self):
        self.three()
        before = self.get("a.lib")
        self.assertEqual(self.arc("d", "a.lib"), (6, "", "delete what ?\n"))
        self.assertEqual(self.arc("d", "a.lib", "z.obj"), (5, "", "no such module: z.obj\n"))
        self.assertEqual(self.get("a.lib"), before)
        self.assertEqual(self.arc("d", "a.lib", "m2.obj")[0], 0)
        mods = read_library(self.get("a.lib"))
        self.assertEqual([m["name"] for m in mods], ["m1.obj", "m3.obj"])
        self.assertEqual(mods[1]["body"], self.get("m3.obj"))


class Extract(Base):
    def test_extract_and_statuses(self):
        self.three()
        m1 = self.get("m1.obj")
        os.remove(os.path.join(self.d, "m1.obj"))
        st, _, err = self.arc("x", "a.lib", "m1.obj", "z.obj")
        self.assertEqual((st, err), (1, "no such module: z.obj\n"))
        self.assertEqual(self.get("m1.obj"), m1)
        self.assertEqual(self.arc("x", "x.lib"), (2, "", "Can't open x.lib\n"))

    def test_unsafe_names(self):
        body = simple_obj(["_a"])
        for bad in ["/tmp/e.obj", "../e.obj", "a/../../e.obj"]:
            with self.subTest(name=bad):
                self.put("c.lib", write_library([("ok.obj", [], body), (bad, [], body)]))
                st, _, err = self.arc("x", "c.lib")
                self.assertEqual((st, err), (6, "Unsafe member name: %s\n" % bad))
                self.assertFalse(os.path.exists(os.path.join(self.d, "ok.obj")))
        self.assertFalse(os.path.exists("/tmp/e.obj") and open("/tmp/e.obj", "rb").read() == body)
        # A link at a member's name is replaced, never written through.
        self.put("target", b"keep")
        os.symlink("target", os.path.join(self.d, "ok.obj"))
        self.put("c.lib", write_library([("ok.obj", [], body)]))
        self.assertEqual(self.arc("x", "c.lib")[0], 0)
        self.assertEqual((self.get("target"), self.get("ok.obj")), (b"keep", body))
        self.assertFalse(os.path.islink(os.path.join(self.d, "ok.obj")))
        # The library is never one of its own members' files.
        self.put("self.lib", write_library([("self.lib", [], body)]))
        before = self.get("self.lib")
        self.assertEqual(self.arc("x", "self.lib")[0], 1)
        self.assertEqual(self.get("self.lib"), before)
        self.assertEqual(self.arc("r", "self.lib", "self.lib")[0], 1)
        self.assertEqual(self.get("self.lib"), before)
        self.put("c.lib", write_library([("sub/ok.obj", [], body)]))
        self.assertEqual(self.arc("x", "c.lib")[0], 0)
        self.assertEqual(self.get("sub/ok.obj"), body)


class Pcode(Base):
    def test_scramble_round_trip(self):
        self.put("t.p1", PCODE)
        self.assertEqual(self.arc("r", "a.lpp", "t.p1")[0], 0)
        mods = read_library(self.get("a.lpp"))
        # _f waits for an initialiser that never comes; "$" names need none.
        self.assertEqual(mods[0]["syms"], [(0, "_g"), (0, "_s"), (0, "$x")])
        # The optional words of a "[v" record may be left out, the class
        # letter may be upper case, and a count may be a converted constant.
        self.put("u.p1", b"Version 4.0\n[v _add `(i 1 E`i`i ]\n[v _n `i 0 E ]\n[v _t `i ' ~T1 -> 4 `ux E ]\n"
                         b"[v _e `i 0 E ]\n[i _e\n-> 1 `i\n]\n[v _st `i 1 S ]\n")
        self.assertEqual(self.arc("r", "u.lpp", "u.p1")[0], 0)
        self.assertEqual(read_library(self.get("u.lpp"))[0]["syms"], [(0, "_add"), (0, "_t"), (0, "_e")])
        self.assertEqual(mods[0]["body"], scramble(PCODE))
        os.rename(os.path.join(self.d, "t.p1"), os.path.join(self.d, "orig.p1"))
        self.assertEqual(self.arc("x", "a.lpp")[0], 0)
        self.assertEqual(self.get("t.p1"), PCODE)
        lib = self.get("a.lpp")
        self.assertEqual(self.arc("-u", "x", "a.lpp")[0], 0)
        self.assertEqual(self.get("t.p1"), scramble(PCODE))
        # Adding the scrambled file back gives the same body.
        self.assertEqual(self.arc("-u", "x", "a.lpp")[0], 0)
        self.put("t.p1", PCODE)
        self.assertEqual(self.arc("r", "a.lpp", "t.p1")[0], 0)
        self.assertEqual(read_library(self.get("a.lpp"))[0]["body"], read_library(lib)[0]["body"])

    def test_first_line_at_block_end(self):
        data = b"V" * 1023 + b"\n" + b"[v _h `i ~T0 @X0 1 e ]\n" * 3
        self.put("b.p1", data)
        self.assertEqual(self.arc("r", "b.lpp", "b.p1")[0], 0)
        body = read_library(self.get("b.lpp"))[0]["body"]
        self.assertEqual(body[:1024], data[:1024])
        self.assertEqual(body, scramble(data))

    def test_objects_in_pcode_library_are_plain(self):
        obj = simple_obj(["_a"])
        self.put("m.obj", obj)
        self.put("t.p1", PCODE)
        self.assertEqual(self.arc("r", "a.lpp", "m.obj", "t.p1")[0], 0)
        self.assertEqual(read_library(self.get("a.lpp"))[0]["body"], obj)
        os.remove(os.path.join(self.d, "m.obj"))
        self.assertEqual(self.arc("x", "a.lpp", "m.obj")[0], 0)
        self.assertEqual(self.get("m.obj"), obj)


class Failures(Base):
    def test_usage_and_banner(self):
        self.assertEqual(self.arc("q", "a.lib")[0:3:2], (6, "Keys: r(eplace), d(elete), (e)x(tract), "
                                                           "m(odules), s(ymbols), (re)o(rder)\n"))
        usage = "Usage: qvarc [-w][-pwidth] key [subkeys symbol] file.lib [modules ...]\n"
        for args in (["-z", "r", "a.lib"], ["r"], ["-pz", "s", "a.lib"]):
            with self.subTest(args=args):
                self.assertEqual(self.arc(*args)[0:3:2], (6, usage))
        st, out, err = self.arc("--ver")
        self.assertEqual(st, 0)
        self.assertIn("librarian", out + err)

    def test_argument_file(self):
        self.put("m1.obj", simple_obj(["_a"]))
        self.put("args", b"r a.lib m1.obj\n")
        self.assertEqual(self.arc("@args")[0], 0)
        self.assertEqual(self.names(), ["m1.obj"])
        self.assertEqual(self.arc("", stdin=b"s a.lib\n")[0], 6)  # an empty key
        st, out, _ = self.arc(stdin=b"s a.lib\n")
        self.assertEqual((st, out.splitlines()[0]), (0, "m1.obj"))

    def test_crafted_libraries(self):
        body = simple_obj(["_a"])
        good = write_library([("m.obj", [(0, "_a")], body)])
        cut_dir = good[:4 + 8]
        cases = [
            (b"\0\0", 6, "Bad object code format: c.lib: unexpected end of file"),
            (cut_dir, 1, "unexpected end of file"),
            (good[:-3], 6, "unexpected end of file"),
            (write_library([("n" * 1012 + ".obj", [], body)]), 6, "module name too long"),
            (write_library([("m.obj", [(0, "s" * 1024)], body)]), 6, "symbol name too long"),
        ]
        for data, status, msg in cases:
            with self.subTest(msg=msg, n=len(data)):
                self.put("c.lib", data)
                st, _, err = self.arc("x", "c.lib")
                self.assertEqual(st, status, err)
                self.assertIn(msg, err)

    def test_bad_modules(self):
        o = Obj().ident()
        cases = [
            (Obj().rec(24, b"").end().bytes(), "unknown record type: 24"),
            (Obj().rec(1, b"\0" * 510).end().bytes(), "record too long: 3+510"),
            (Obj().ident().bytes(), "no end record found"),
            (Obj().rec(4, b"\0\0\0\0\x10\0\0ab").end().bytes(), "incomplete symbol record"),
            (o.ident().ident(o32=(3, 2, 1, 0)).end().bytes(), "ident records do not match"),
            (Obj().ident(o32=(7, 7, 7, 7)).end().bytes(), "ident"),
        ]
        for data, msg in cases:
            with self.subTest(msg=msg):
                self.put("a.lib", b"\0\0\0\0")
                self.put("bad.obj", data)
                st, _, err = self.arc("r", "a.lib", "bad.obj")
                self.assertEqual(st, 6)
                self.assertTrue(err.startswith("Bad object code format: bad.obj: "), err)
                self.assertIn(msg, err)
                self.assertEqual(self.get("a.lib"), b"\0\0\0\0")

    def test_limits(self):
        o = Obj().ident()
        ents = [("s%07d" % i, GLOBAL) for i in range(8001)]
        for i in range(0, 8001, 20):
            o.sym(*ents[i:i + 20])
        self.put("many.obj", o.end().bytes())
        self.put("a.lib", b"\0\0\0\0")
        self.assertEqual(self.arc("r", "a.lib", "many.obj")[0:3:2], (6, "Too many symbols in many.obj\n"))
        o = Obj().ident()
        for i in range(0, 7000, 20):
            o.sym(*[("_%08d" % k, GLOBAL) for k in range(i, i + 20)])
        self.put("long.obj", o.end().bytes())
        st, _, err = self.arc("r", "a.lib", "long.obj")
        self.assertEqual((st, err), (6, "Symbol list too long in long.obj\n"))
        self.assertEqual(self.get("a.lib"), b"\0\0\0\0")

    def test_directory_too_large(self):
        deep = "/".join(["d" * 250] * 3)
        names = []
        for i in range(90):
            names.append("%s/m%02d.obj" % (deep, i))
            self.put(names[-1], simple_obj(["_s%d" % i]))
        self.put("a.lib", b"\0\0\0\0")
        st, _, err = self.arc("r", "a.lib", *names)
        self.assertEqual((st, err), (6, "Directory too large in a.lib\n"))
        self.assertEqual(self.get("a.lib"), b"\0\0\0\0")

    def test_failing_write_keeps_library(self):
        self.three()
        before = self.get("a.lib")
        self.before = os.listdir(self.d)

        def limit():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (len(before) // 2, len(before) // 2))
        self.put("m4.obj", simple_obj(["_z"]))
        self.before = os.listdir(self.d)
        st, _, err = self.arc("r", "a.lib", "m4.obj", preexec=limit)
        self.assertEqual(st, 6)
        self.assertIn("Write error on", err)
        self.assertEqual(self.get("a.lib"), before)
        self.no_temps()

    def test_sigterm_on_fifo(self):
        self.three()
        before = self.get("a.lib")
        os.mkfifo(os.path.join(self.d, "f.obj"))
        self.before = os.listdir(self.d)
        p = subprocess.Popen([QVARC, "r", "a.lib", "f.obj"], cwd=self.d,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        # Opening the FIFO for writing succeeds once qvarc has it open for
        # reading; it then waits for data that never comes.
        deadline = time.time() + 20
        while True:
            try:
                fd = os.open(os.path.join(self.d, "f.obj"), os.O_WRONLY | os.O_NONBLOCK)
                break
            except OSError:
                self.assertLess(time.time(), deadline)
                time.sleep(0.02)
        time.sleep(0.1)
        p.send_signal(signal.SIGTERM)
        p.communicate(timeout=10)
        os.close(fd)
        self.assertEqual(p.returncode, 4)
        self.assertEqual(self.get("a.lib"), before)
        self.no_temps()


if __name__ == "__main__":
    QVARC = sys.argv.pop(1)
    unittest.main(verbosity=1)
