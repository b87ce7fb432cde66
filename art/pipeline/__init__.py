"""Generators that draw the game's pictures and describe its sounds; build.py renders them."""
