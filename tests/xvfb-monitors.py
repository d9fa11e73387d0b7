#!/usr/bin/python3
"""Splits the screen of the X display DISPLAY names into RandR monitors, as a desktop with
several monitors has them; Xvfb has one output and ignores xrandr --setmonitor, but takes the
RandR SetMonitor request itself.
    xvfb-monitors.py NAME:X,Y,WxH[,primary] ...
"""
import sys

from Xlib import display
from Xlib.ext import randr
from Xlib.protocol import rq


class SetMonitor(rq.Request):
    _request = rq.Struct(
        rq.Card8('opcode'), rq.Opcode(43), rq.RequestLength(), rq.Window('window'),
        rq.Card32('name'), rq.Bool('primary'), rq.Bool('automatic'), rq.LengthOf('outputs', 2),
        rq.Int16('x'), rq.Int16('y'), rq.Card16('w'), rq.Card16('h'), rq.Card32('mmw'),
        rq.Card32('mmh'), rq.List('outputs', rq.Card32Obj))


def main(monitors):
    d = display.Display()
    root = d.screen().root
    opcode = d.query_extension('RANDR').major_opcode
    output = randr.get_screen_resources(root).outputs[0]
    for monitor in monitors:
        name, _, rest = monitor.partition(':')
        fields = rest.split(',')
        x, y = int(fields[0]), int(fields[1])
        w, h = (int(v) for v in fields[2].split('x'))
        primary = 'primary' in fields[3:]
        # The millimetres of a screen at 96 dots per inch: its size asks for no scale.
        SetMonitor(display=d.display, opcode=opcode, window=root, name=d.intern_atom(name),
                   primary=primary, automatic=0, x=x, y=y, w=w, h=h,
                   mmw=round(w * 25.4 / 96), mmh=round(h * 25.4 / 96),
                   outputs=[output] if primary else [])
    d.sync()


if __name__ == '__main__':
    main(sys.argv[1:])
