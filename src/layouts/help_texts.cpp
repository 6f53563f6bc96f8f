#include "layouts/help_texts.h"

namespace se {

// The line numbers count from 1, as the viewer's window does. Blank lines
// separate the paragraphs; the headings "Required fields:" (line 40) and
// "Optional fields:" (line 52) stand alone.
const std::array<std::string_view, ScreenHelpLineCount> ScreenHelpText = {
    "A Special Event is normally an organised",  // 1
    "run, walk or ride that is sponsored by a",  // 2
    "city, an organisation or a group: a road",  // 3
    "race, a charity walk, a club's century  ",  // 4
    "ride. It can also be any other event    ",  // 5
    "that meets your own criteria, such as a ",  // 6
    "time trial or a long training day that  ",  // 7
    "you want to keep a record of.           ",  // 8
    "                                        ",  // 9
    "On entry the Special Event with the     ",  // 10
    "earliest date is displayed. When your   ",  // 11
    "database holds no events yet, a blank   ",  // 12
    "Special Event screen is displayed       ",  // 13
    "instead, ready to be filled out with    ",  // 14
    "your first event.                       ",  // 15
    "                                        ",  // 16
    "Use this screen to change or complete   ",  // 17
    "the events you have entered and to      ",  // 18
    "create new ones. Press Ctrl and S       ",  // 19
    "together (Ctrl + S) to save the screen  ",  // 20
    "to your database.                       ",  // 21
    "                                        ",  // 22
    "A suggested way to use this screen:     ",  // 23
    "                                        ",  // 24
    "1. Schedule each upcoming event as soon ",  // 25
    "   as you hear of it, with the goal you ",  // 26
    "   want to reach.                       ",  // 27
    "                                        ",  // 28
    "2. After the event, enter your actual   ",  // 29
    "   time and your comments, and save the ",  // 30
    "   event again.                         ",  // 31
    "                                        ",  // 32
    "3. Print a copy of the event for your   ",  // 33
    "   records (F2).                        ",  // 34
    "                                        ",  // 35
    "                                        ",  // 36
    "The fields of the screen are described  ",  // 37
    "below, the required fields first.       ",  // 38
    "                                        ",  // 39
    "Required fields:                        ",  // 40
    "                                        ",  // 41
    "Event Name: any name for the event.     ",  // 42
    "Date: month, day and year (mm dd yyyy). ",  // 43
    "  The month is 1 to 12, the day 1 to    ",  // 44
    "  31, and the year has four digits and  ",  // 45
    "  is greater than 1899.                 ",  // 46
    "Distance: the length of the event,      ",  // 47
    "  greater than 0, kept to one decimal.  ",  // 48
    "Unit: m for miles or k for kilometres,  ",  // 49
    "  the unit of the distance.             ",  // 50
    "                                        ",  // 51
    "Optional fields:                        ",  // 52
    "                                        ",  // 53
    "Additional Info.: three lines for the   ",  // 54
    "  names of officials, the location or   ",  // 55
    "  address, entry fees, prizes, or       ",  // 56
    "  anything else about the event.        ",  // 57
    "Goal: state your goal either as a time  ",  // 58
    "  (hours, minutes and seconds) or as    ",  // 59
    "  an average: minutes per mile or per   ",  // 60
    "  kilometre for a runner or a walker,   ",  // 61
    "  miles or kilometres per hour for a    ",  // 62
    "  cycler. Keying one of the two zeroes  ",  // 63
    "  the other, which is then calculated   ",  // 64
    "  and displayed when the event is       ",  // 65
    "  saved. Minutes and seconds must be    ",  // 66
    "  less than 60.                         ",  // 67
    "Actual: the time you actually took, in  ",  // 68
    "  hours, minutes and seconds. Here too  ",  // 69
    "  minutes and seconds must be less      ",  // 70
    "  than 60.                              ",  // 71
    "Actual average and Percent of Goal      ",  // 72
    "  Achieved cannot be keyed: they are    ",  // 73
    "  calculated and displayed when the     ",  // 74
    "  event is saved with an actual time,   ",  // 75
    "  the percent only when a goal was      ",  // 76
    "  stated. Finishing faster than your    ",  // 77
    "  goal gives more than 100 percent.     ",  // 78
    "Comment: four lines for any purpose:    ",  // 79
    "  the weather, how the event went, your ",  // 80
    "  place, what to change next time.      ",  // 81
    "                                        ",  // 82
    "                                        ",  // 83
    "Your database holds at most 50 events   ",  // 84
    "for a single participant. When it is    ",  // 85
    "full, no new event can be added until   ",  // 86
    "an old one has been deleted.            ",  // 87
    "From time to time, print your completed ",  // 88
    "events (F2) and then delete them from   ",  // 89
    "the database (F10). This keeps a        ",  // 90
    "printed record of every event you took  ",  // 91
    "part in and leaves room in the database ",  // 92
    "for your future events.                 ",  // 93
    "                                        ",  // 94
    "                                        ",  // 95
    "The key bar at the top of the screen    ",  // 96
    "shows F1, F2, F3, F4, F7, F8 and F10;   ",  // 97
    "F6 and Ctrl + F4 (Shift + F4 on the     ",  // 98
    "Linux console) work without a label     ",  // 99
    "there. The keys are used as follows. A  ",  // 100
    "key that leaves the displayed event     ",  // 101
    "asks first when it has unsaved changes. ",  // 102
    "                                        ",  // 103
    "F1   Help: shows this text. Up and Down ",  // 104
    "     scroll it; Esc goes back.          ",  // 105
    "                                        ",  // 106
    "F2   Print: prints a copy of the        ",  // 107
    "     displayed event. Save the event    ",  // 108
    "     before you print it.               ",  // 109
    "                                        ",  // 110
    "F3   New: clears the screen for a blank ",  // 111
    "     Special Event, ready to be filled  ",  // 112
    "     out. When 50 events are stored, a  ",  // 113
    "     new event cannot be added.         ",  // 114
    "                                        ",  // 115
    "F4   Schedule: pops up a list of all    ",  // 116
    "     future events (dated today or      ",  // 117
    "     later) in ascending date order.    ",  // 118
    "     Up and Down scroll the list.       ",  // 119
    "                                        ",  // 120
    "     In the list, F2 prints the         ",  // 121
    "     schedule.                          ",  // 122
    "                                        ",  // 123
    "     Tab shows a pointer beside the     ",  // 124
    "     events: move it with Up and Down   ",  // 125
    "     and press Enter to select the event",  // 126
    "     it points to for full-screen       ",  // 127
    "     display. Esc or Tab takes the      ",  // 128
    "     pointer away; Esc closes the list. ",  // 129
    "                                        ",  // 130
    "Ctrl + F4  the same list for all your   ",  // 131
    "     events, past ones included. On the ",  // 132
    "     Linux console press Shift + F4: it ",  // 133
    "     cannot send Ctrl + F4.             ",  // 134
    "                                        ",  // 135
    "F6   Results: pops up your results, the ",  // 136
    "     past events with an actual time,   ",  // 137
    "     newest first; the best time at each",  // 138
    "     distance is marked. Up and Down    ",  // 139
    "     move the pointer. Below the list is",  // 140
    "     the time predicted from the result ",  // 141
    "     it points to for the distance on   ",  // 142
    "     the screen (for runners and        ",  // 143
    "     walkers). Enter takes that time as ",  // 144
    "     the goal time; save the event to   ",  // 145
    "     keep it. Esc closes the list.      ",  // 146
    "                                        ",  // 147
    "F7   Previous: displays the event with  ",  // 148
    "     the next earlier date. When the    ",  // 149
    "     earliest event is displayed, a     ",  // 150
    "     message says that there is no      ",  // 151
    "     previous event.                    ",  // 152
    "                                        ",  // 153
    "     F7 moves backward in the database. ",  // 154
    "                                        ",  // 155
    "F8   Next: displays the event with the  ",  // 156
    "     next later date. When the latest   ",  // 157
    "     event is displayed, a message      ",  // 158
    "     says that there is no next         ",  // 159
    "     event.                             ",  // 160
    "                                        ",  // 161
    "     F8 moves forward in the database.  ",  // 162
    "                                        ",  // 163
    "F10  Delete: deletes the displayed      ",  // 164
    "     event from the database once you   ",  // 165
    "     confirm with Enter. A new event    ",  // 166
    "     not yet saved cannot be deleted.   ",  // 167
    "                                        ",  // 168
    "In this help, the schedule list and the ",  // 169
    "results, PgUp and PgDn move a page, Home",  // 170
    "and End to the first and the last line. ",  // 171
    "Where the terminal has a mouse, a click ",  // 172
    "on a key's name is that key, a click in ",  // 173
    "a field moves the cursor there, and a   ",  // 174
    "double click on a row of a list picks   ",  // 175
    "it. The wheel scrolls help and lists.   ",  // 176
    "                                        ",  // 177
    "                                        ",  // 178
    "                                        ",  // 179
};

// The array size comes from the header, not from this list: a line too many does not compile, but
// a line too few compiles and leaves an empty view at the end. Change PrintHelpLineCount together
// with the lines, and renumber the lines after the change. The ranges quoted here, 0 to 18 and 66
// to 112, also stand in TopMarginError and PageLengthError, so a new limit has to be written in
// both places. The default length follows from the paper: eleven inches at six lines per inch are
// 66 lines. With 26 lines against 12 window rows, this text scrolls too.
const std::array<std::string_view, PrintHelpLineCount> PrintHelpText = {
    "Print option:                           ",  // 1
    "                                        ",  // 2
    "The print option gives you a printed    ",  // 3
    "copy of the displayed data.             ",  // 4
    "                                        ",  // 5
    "Printing is controlled by choosing      ",  // 6
    "(1) the top margin of each page and     ",  // 7
    "(2) the length of the printer page      ",  // 8
    "forms.                                  ",  // 9
    "                                        ",  // 10
    "The defaults are a top margin of six    ",  // 11
    "lines and a page length of sixty-six    ",  // 12
    "lines (6 and 66). They suit a printer   ",  // 13
    "set to six lines per inch, with page    ",  // 14
    "forms eleven inches long. They are set  ",  // 15
    "again each time you print.              ",  // 16
    "                                        ",  // 17
    "The top margin may be 0 to 18 lines and ",  // 18
    "the page length 66 to 112 lines.        ",  // 19
    "                                        ",  // 20
    "The printed lines start six columns in: ",  // 21
    "this left margin stays free on every    ",  // 22
    "page for binding.                       ",  // 23
    "                                        ",  // 24
    "                                        ",  // 25
    "                                        ",  // 26
};

}  // namespace se
