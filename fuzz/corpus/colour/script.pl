#!/usr/bin/perl
# comment
print "a#b";
#!