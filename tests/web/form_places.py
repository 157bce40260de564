"""The form as a player sees it on the page, in CSS pixels at zoom 1: the design's twips at 15 to
the pixel, and its colours. What the page must show, written out here from the design's own
table rather than read from the program that the tests test."""

CLIENT = (613, 352)
BACKGROUND = (192, 255, 192)

# Left, top, width and height.
LABEL_CORNER = (96, 24)
LAMPS = {"Shape1": (360, 144, 193, 145), "Shape2": (32, 144, 201, 145)}
BUTTONS = {  # in tab order
    "Command1": ("Старт", (80, 304, 73, 49)),
    "Command2": ("Стоп", (176, 304, 81, 49)),
    "Command3": ("Выход", (512, 312, 105, 41)),
    "Command4": ("Сброс", (288, 304, 105, 49)),
}
TAB_ORDER = ["Command1", "Command2", "Command3", "Command4"]

LABEL_TEXT, LABEL_COLOUR, LABEL_BACKGROUND = "Зорвина?", (255, 0, 0), (0, 255, 0)

SIGNAL_OPENING, RESPONSE_OPENING = (0, 255, 255), (192, 0, 192)
SIGNAL_ON, RESPONSE_MEASURED = (255, 0, 0), (192, 0, 0)
SIGNAL_RESET, RESPONSE_RESET = (0, 215, 255), (255, 0, 255)

# What a screen reader is told of each lamp's colour.
SAID = {SIGNAL_OPENING: "голубой", SIGNAL_ON: "красный", SIGNAL_RESET: "небесно-голубой",
        RESPONSE_OPENING: "тёмно-пурпурный", RESPONSE_MEASURED: "тёмно-красный",
        RESPONSE_RESET: "пурпурный"}

WAIT_MS = 3000
