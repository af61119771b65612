#!/usr/bin/env python3
"""Writes the campaign's runner scripts: content/scripts/level-NN-NAME-complete.txt for every
level, level-NN-NAME-fail.txt for every level that can be lost, and campaign.txt, which plays
them all in order from a fresh store through the mission panels' Next buttons.

Each level is played as a player would, through the HUD: verdict buttons and Confirm, the
dialogue box's Continue, the on-screen stick (touches), the action button, RUN. Run it after
changing a level or adding one, and check the result with the runner:

    python3 tools/make_level_scripts.py
    ./dev headless --scene GamePlay --script content/scripts/campaign.txt
"""
import os

HERE = os.path.join(os.path.dirname(__file__), "..", "content", "scripts")
VERDICT = {"P": "Pass", "S": "SusPass", "I": "Investigate"}
CONTINUE = "click DialogueHUD/Box/Continue"


def verdict(button):
    return ["click HUD/Controls/Verdicts/" + button, "click HUD/Controls/Verdicts/Confirm"]


def fast_line(verdicts):
    """The whole line formed, then one verdict a second (P pass, S suspicious pass, I investigate)."""
    out = ["print == The line forms: %d passengers." % len(verdicts), "wait %d" % (2 * len(verdicts) + 5)]
    for v in verdicts:
        out += verdict(VERDICT[v]) + ["wait 1"]
    return out + ["wait 12"]


def slow_line(verdicts, gap=6):
    """The whole line formed and standing, then a verdict every `gap` seconds: each time the line
    moves up one place and every passenger walks to the next point before the next verdict."""
    out = ["print == The line forms: %d passengers; a verdict every %g seconds." % (len(verdicts), gap),
           "wait %d" % (2 * len(verdicts) + 10)]
    for v in verdicts:
        out += verdict(VERDICT[v]) + ["wait %g" % gap]
    return out + ["wait 12"]


def talk(lines, gap=0.6):
    """Opens after the level's start delay; each Continue shows the next line, the last closes it."""
    out = ["print == The supervisor's conversation: %d lines." % lines, "wait 1.5",
           "expect DialogueHUD DialogueManager.isOpen true"]
    for _ in range(lines):
        out += [CONTINUE, "wait %g" % gap]
    return out + ["expect DialogueHUD DialogueManager.isOpen false"]


def complete(activity, reward):
    return ["print == Mission complete.", "expect HUD/MissionComplete active true",
            "expect HUD/MissionComplete/Reward Text.text \"%s\"" % reward,
            "expect log %s Activity Completed" % activity]


def failed(activity, reason):
    return ["print == Mission failed: no reward, the level not done.", "expect HUD/MissionFailed active true",
            "expect HUD/MissionFailed/Reason Text.text \"%s\"" % reason,
            "expect nolog %s Activity Completed" % activity]


WRONG = "Too many wrong verdicts"

# (index, file name, activity object, what it asks, complete body, fail body or None)
LEVELS = []
# (index, activity object, the body played slowly): the screenings whose whole line stands at once
SLOW = []


def level(name, activity, about, body, fail=None, slow=None):
    if slow:
        SLOW.append((len(LEVELS), activity, slow))
    LEVELS.append((len(LEVELS), name, activity, about, body, fail))


level("arrival", "Opening", "the plane-landing cutscene, watched to its end",
      ["print == The plane lands; the cutscene's end completes the level.", "wait 1",
       "expect Cutscenes TimelinePlayer.isPlaying true", "expect HUD/Cutscene/Subtitles active true", "wait 13"]
      + complete("Opening", "+$50"))

level("first-shift", "FirstShift", "the four verdicts explained, then one passenger for each",
      ["expect HUD/Tallies/People Text.text 4", "expect HUD/Tallies/Tries Text.text 3"]
      + talk(6) + ["expect HUD/Hint Text.text \"4 passengers: pick a verdict, then Confirm. Not sure? Scan first\"",
                   "print == Passenger 0: nothing odd. Pass.", "wait 9"] + verdict("Pass") + ["wait 8",
        "print == Passenger 1: the scan finds a forbidden item; it is taken away and the passenger passes."]
      + verdict("Scan") + ["wait 4", "expect HUD/ScanReport active true"] + verdict("Pass") + ["wait 8",
        "expect HUD/Tallies/Tries Text.text 3",
        "print == Passenger 2: bag clear but nervous. Suspicious pass."]
      + verdict("Scan") + ["wait 4", "expect HUD/ScanReport/Label Text.text \"Bag clear, but the passenger is nervous\""]
      + verdict("SusPass") + ["wait 8", "print == Passenger 3: investigate; the officer takes him aside."]
      + verdict("Investigate") + ["expect Activities/FirstShift/Officer WaypointsPolice.start true", "wait 9",
                                  "expect HUD/Tallies/Tries Text.text 3"]
      + complete("FirstShift", "+$75"),
      talk(6) + ["print == Three wrong verdicts, one try each.", "wait 9"]
      + verdict("SusPass") + ["wait 8"] + verdict("Pass") + ["wait 8"] + verdict("Pass") + ["wait 8"]
      + failed("FirstShift", WRONG))

level("morning", "Screening0", "three passengers, two tries",
      fast_line("PSP") + complete("Screening0", "+$100"),
      ["wait 9"] + verdict("Investigate") + ["wait 8"] + verdict("Pass") + ["wait 8"] + failed("Screening0", WRONG),
      slow=slow_line("PSP"))

level("late-morning", "Screening1", "four passengers; a forbidden item",
      fast_line("PSPS") + complete("Screening1", "+$150"),
      fast_line("SP")[:-1] + ["wait 8"] + failed("Screening1", WRONG), slow=slow_line("PSPS"))

BRIEFING = ["print == The briefing: the supervisor, a fade, the suspect in focus, the report.",
            "wait 1.5", "expect DialogueHUD DialogueManager.isOpen true"]
for _ in range(4):
    BRIEFING += [CONTINUE, "wait 0.6"]
BRIEFING += ["expect DialogueHUD DialogueManager.isOpen false", "wait 7.5",
             "expect DialogueHUD DialogueManager.isOpen true", CONTINUE, "wait 0.6", CONTINUE, "wait 1.5"]
level("briefing", "Briefing", "a conversation, a fade and a focus shot on the suspect", BRIEFING + complete("Briefing", "+$150"))

DESK = ["print == Desk chores on the action button: hold, taps, one press.", "wait 1.2",
        "press HUD/ActionHolder/ActionButton", "wait 3.6", "wait 1.1"]  # a full ring hides the button
# Taps until the bar is full: how many depends on the random steps; taps after it do nothing.
DESK += ["call HUD/ActionHolder/ActionButton Button.Click"] * 8
DESK += ["wait 1.1", "click HUD/ActionHolder/ActionButton",
         "print == The crew through the pass button, then the countdown opens the line.",
         "click HUD/Controls/Verdicts/Pass", "wait 3.1", "wait 9"]
level("desk-duty", "Screening2", "desk chores on the action button, the crew, five passengers",
      DESK + verdict("SusPass") + ["wait 8"] + verdict("Pass") + ["wait 8"] + verdict("Scan") + ["wait 4"]
      + verdict("Pass") + ["wait 8"] + verdict("Pass") + ["wait 8"] + verdict("SusPass") + ["wait 8"]
      + complete("Screening2", "+$200"),
      DESK + verdict("Pass") + ["wait 8"] + verdict("SusPass") + ["wait 8"] + failed("Screening2", WRONG))

level("caught", "Screening3", "six passengers; an investigated one is led away in a cutscene",
      ["wait 9"] + verdict("Pass") + ["wait 8"] + verdict("Investigate") + ["wait 8",
       "expect Cutscenes TimelinePlayer.playingAsset \"timelines/Caught.json\"", "wait 8"]
      + fast_line("SPSP")[1:] + complete("Screening3", "+$250"),
      ["wait 9"] + verdict("SusPass") + ["wait 8"] + verdict("Pass") + ["wait 8"] + failed("Screening3", WRONG))

level("terrace", "OnFoot", "on foot: out across the street to the terrace marker, and back",
      ["wait 1", "print == North through the bollards and over the street, running.",
       "touch down 0 280 400", "touch down 1 1450 150", "wait 6.5",
       "print == East along the terrace: up the steps and over the gap.", "touch move 0 400 280", "wait 3.25",
       "touch down 2 1700 230", "step 2", "touch up 2 1700 230", "wait 2",
       "expect HUD/Hint Text.text \"Now head back to the checkpoint\"",
       "print == Back to the hall.", "touch move 0 215 179", "wait 10", "touch up 0 215 179", "touch up 1 1450 150"]
      + complete("OnFoot", "+$150"))

level("lost-bags", "LostBags", "on foot in the hall: three unattended bags to the lost-property desk",
      ["wait 1", "expect HUD/ItemsLeft active true", "expect HUD/Controls/Walk active true",
       "expect HUD/Controls/Walk/Markers NavigationMarkers.targets [\"Activities/LostBags/Bag1\", \"Activities/LostBags/Bag2\", \"Activities/LostBags/Bag3\"]",
       "print == East along the hall's back wall, past the three bags.", "touch down 0 280 280", "touch move 0 280 400",
       "wait 3", "expect HUD/ItemsLeft Text.text \"Items Left: 2\"", "wait 6",
       "expect Activities/LostBags/Desk TaskManager.TaskDone 3", "expect HUD/ItemsLeft active false",
       "expect Activities/LostBags/Desk/HandOver active true",
       "print == On to the lost-property desk at the end.", "wait 4", "touch up 0 280 400", "wait 1.5"]
      + complete("LostBags", "+$175"))

level("evening-rush", "Screening4", "eight passengers and one try; the clock's end fails it",
      fast_line("PSPSSPPS") + complete("Screening4", "+$400"),
      ["wait 9"] + verdict("Pass") + ["wait 1"] + verdict("Pass") + ["wait 8"] + failed("Screening4", WRONG),
      slow=slow_line("PSPSSPPS"))

level("drive", "Driving", "into a car at the kerb, along the street, the bag handed over",
      ["wait 1", "print == To the hatchback's door; the action button offers the car.",
       "touch down 0 280 280", "touch move 0 280 400", "wait 2.6", "touch up 0 280 400",
       "expect HUD/ActionHolder/ActionButton active true", "click HUD/ActionHolder/ActionButton", "step 1",
       "expect HUD/Controls/Drive active true", "print == Full throttle east to the terminal.",
       "touch down 0 280 280", "touch move 0 280 400", "wait 8", "touch up 0 280 400",
       "button CarBrake down", "wait 3", "button CarBrake up", "print == Out, and to the door on foot.",
       "click HUD/Controls/Drive/ExitHolder/Exit", "step 1", "touch down 0 280 280", "touch move 0 280 160",
       "wait 2.5", "touch up 0 280 160"] + complete("Driving", "+$200"))

level("night-flight", "NightShift", "seven passengers with hidden items, two tries, the clock fails it",
      ["expect HUD/Tallies/People Text.text 7"] + talk(3) + fast_line("SPSSPSS") + complete("NightShift", "+$450"),
      talk(3) + ["wait 9"] + verdict("Pass") + ["wait 8"] + verdict("SusPass") + ["wait 8"] + failed("NightShift", WRONG),
      slow=talk(3) + slow_line("SPSSPSS"))

level("ride", "Riding", "onto a motorbike and after the taxi",
      ["wait 1", "touch down 0 280 280", "touch move 0 280 400", "wait 3.2", "touch up 0 280 400",
       "expect HUD/ActionHolder/ActionButton active true", "click HUD/ActionHolder/ActionButton", "step 1",
       "expect HUD/Controls/Ride active true", "touch down 0 280 280", "touch move 0 280 400", "wait 9",
       "touch up 0 280 400", "expect HUD/Hint Text.text \"You caught up with the taxi\""] + complete("Riding", "+$250"))

level("rush-hour", "RushHour", "ten passengers, three tries, before the clock runs out",
      ["expect HUD/Tallies/People Text.text 10"] + talk(3) + fast_line("PSPPSPSPSP") + complete("RushHour", "+$500"),
      talk(3) + ["wait 9"] + verdict("SusPass") + ["wait 8"] + verdict("Pass") + ["wait 8"] + verdict("SusPass")
      + ["wait 8"] + failed("RushHour", WRONG), slow=talk(3) + slow_line("PSPPSPSPSP"))

CHASE = ["print == The passenger breaks away; RUN appears.", "wait 10.2", "expect HUD/Controls/Run active true",
         "print == Fast taps on RUN: the guard closes in and dives."]
for _ in range(24):
    CHASE += ["click HUD/Controls/Run", "step 5"]
CHASE += ["wait 1.5", "expect HUD/Hint Text.text \"Caught! Good work\"", "wait 11"]
level("chase", "Chase", "the chase on RUN, ended by the dive-catch cutscene", CHASE + complete("Chase", "+$300"))


def header(index, name, activity, about, kind):
    return ["# Level %d (%s), %s: %s." % (index, activity, kind, about),
            "# Written by tools/make_level_scripts.py; run with --scene GamePlay.", "",
            "pref erase", "pref set Activity int %d" % index, "load GamePlay", "step 1",
            "expect Activities/%s active true" % activity]


def write(name, lines):
    with open(os.path.join(HERE, name), "w") as f:
        f.write("\n".join(lines + ["expect nolog error:", ""]))


def main():
    for index, name, activity, about, body, fail in LEVELS:
        write("level-%02d-%s-complete.txt" % (index, name),
              header(index, name, activity, about, "played to mission complete") + body
              + ["expect pref LevelDone%d int 1" % index])
        if fail:
            write("level-%02d-%s-fail.txt" % (index, name),
                  header(index, name, activity, about, "lost") + fail + ["expect pref LevelDone%d missing" % index])
    campaign = ["# The whole campaign from a fresh store: every level in order, each played to mission complete",
                "# and left by Next, which unlocks the next level. Written by tools/make_level_scripts.py.",
                "# Run: checkpoint-headless --content content --scene GamePlay --script content/scripts/campaign.txt",
                "", "pref erase", "load GamePlay", "step 1"]
    cash = 0
    for index, name, activity, about, body, fail in LEVELS:
        campaign += ["", "print == Level %d: %s." % (index, activity), "expect pref Activity %s" %
                     ("missing" if index == 0 else "int %d" % index),
                     "expect Activities/%s active true" % activity] + body
        campaign += ["click HUD/MissionComplete/Next", "step 10"]
    last = len(LEVELS) - 1
    campaign += ["", "print == Every level done and unlocked, as the levels wrote it; the last drew an earlier one."]
    for index in range(len(LEVELS)):
        campaign += ["expect pref LevelDone%d int 1" % index]
        if index:
            campaign += ["expect pref LevelStatus%d int 1" % index]
    campaign += ["expect pref LevelStatus%d missing" % (last + 1), "pref get Activity", "pref get Cash",
                 "print == The level selection from its first page (it opens on the drawn level's page).",
                 "pref set Activity int 0", "load LevelSelection", "step 2"]
    for index in range(len(LEVELS)):
        page = index // 8 + 1
        if index and index % 8 == 0:
            campaign += ["click Canvas/Levels/Page%d/More" % (page - 1)]
        campaign += ["expect Canvas/Levels/Page%d/Level%d/Done active true" % (page, index),
                     "expect Canvas/Levels/Page%d/Level%d Button.interactable true" % (page, index)]
    write("campaign.txt", campaign)
    slow = ["# The screenings played slowly: each line stands whole before the first verdict, then one",
            "# verdict every six seconds; no passenger may walk past the end of the queue's route",
            "# (the test that runs this fails on any warning). Written by tools/make_level_scripts.py.",
            "# Run: checkpoint-headless --content content --scene GamePlay --script content/scripts/slow-lines.txt", ""]
    for index, activity, body in SLOW:  # the mission panel of the level before paused the game
        slow += ["print == Level %d: %s." % (index, activity), "pref erase", "pref set Activity int %d" % index,
                 "timescale 1", "load GamePlay", "step 1", "expect Activities/%s active true" % activity] + body
        slow += ["expect HUD/MissionComplete active true", "expect log %s Activity Completed" % activity, ""]
    write("slow-lines.txt", slow[:-1])


if __name__ == "__main__":
    main()
