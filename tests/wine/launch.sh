#!/usr/bin/env bash
# Starts the Windows program under Wine as a player would: the program named by WINE_TERRANOX,
# in the prefix named by WINEPREFIX. Wine hands on the program's exit code.
exec wine "$WINE_TERRANOX"
