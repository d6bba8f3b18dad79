#!/usr/bin/perl
# The running text of manual pages as tokens: reads the troff sources named
# on the command line (gzip-compressed or plain; a directory stands for the
# files under it, in byte order of their paths), in the order given, and
# prints their words one per line, lower-cased, in the order and with the
# repetitions of the text.
#
#   man_tokens.pl [--turkish] [--limit N] FILE_OR_DIRECTORY...
#
# Kept simple and deterministic, not a troff formatter: comment lines,
# macro definitions and the requests that carry no text are dropped; the
# macros that do (.SH, .B, .IR, .Nm and the like) give their arguments;
# font, size and motion escapes are removed, the troff names of accented
# letters (\(:a, \['e], \[u00E4]) become the letters.  A word is a run of
# letters (and combining marks); anything else separates words, so "don't"
# is two tokens and "e-mail" too.  A page that is not UTF-8 is skipped.
# --turkish lower-cases I to dotless ı and İ to i; --limit stops after N
# tokens.  The number of pages read and skipped goes to standard error.
use strict;
use warnings;
use Encode qw(decode FB_CROAK);
use File::Find qw(find);
use IO::Uncompress::Gunzip qw(gunzip $GunzipError);
use Unicode::Normalize qw(NFC);

my ($turkish, $limit) = (0, 0);
while (@ARGV && $ARGV[0] =~ /^--/) {
    my $flag = shift @ARGV;
    if ($flag eq '--turkish') { $turkish = 1 }
    elsif ($flag eq '--limit') { $limit = shift @ARGV }
    else { die "man_tokens.pl: unknown option $flag\n" }
}
binmode STDOUT, ':encoding(UTF-8)';

# troff's two-character names of letters: an accent and a base letter, or
# one of these whole.
my %accent = (':' => "\x{308}", "'" => "\x{301}", '`' => "\x{300}", '^' => "\x{302}",
              '~' => "\x{303}", ',' => "\x{327}", 'o' => "\x{30A}", 'v' => "\x{30C}");
my %letter = (ss => "\x{DF}", ae => "\x{E6}", AE => "\x{C6}", oe => "\x{153}", OE => "\x{152}",
              '/o' => "\x{F8}", '/O' => "\x{D8}", '/l' => "\x{142}", '/L' => "\x{141}",
              '-D' => "\x{D0}", Sd => "\x{F0}", TP => "\x{DE}", Tp => "\x{FE}", '.i' => "\x{131}",
              IJ => "\x{132}", ij => "\x{133}");

sub special {
    my ($name) = @_;
    return chr(hex $1) if $name =~ /^u([0-9A-Fa-f]{4,6})$/;
    return $letter{$name} if exists $letter{$name};
    if (length $name == 2) {
        my ($a, $b) = split //, $name;
        return NFC($b . $accent{$a}) if exists $accent{$a} && $b =~ /[A-Za-z]/;
    }
    return ' ';
}

# The requests and macros whose arguments are no text.
my %no_text = map { $_ => 1 } qw(
    ad am as bp br cc ce ch da de di ds ec el eo ev ex fi fl fp ft hc hw hy ie if ig in it
    lf ll ls lt mk na ne nf nh nm nn nr ns nx os pc pl pm pn po ps rd rm rn rr rs rt so sp
    ss sv sy ta tc ti tl tm tr uf ul vs wh cu mso pso do char chop substring
    TS TE EQ EN PD RS RE TP PP LP P HP UR UE MT ME EX EE IX PS PE Dd Os Bl El Bd Ed);

my ($tokens, $pages, $skipped) = (0, 0, 0);

sub words {
    my ($text) = @_;
    while ($text =~ /(\p{L}[\p{L}\p{M}]*)/g) {
        my $w = $1;
        if ($turkish) { $w =~ tr/I/\x{131}/; $w =~ s/\x{130}/i/g }
        print lc($w), "\n";
        $tokens++;
        if ($limit && $tokens >= $limit) { report(); exit 0 }
    }
}

sub report { print STDERR "man_tokens: $pages pages read, $skipped not UTF-8 skipped, $tokens tokens\n" }

my @files;
for my $arg (@ARGV) {
    if (-d $arg) {
        my @under;
        find({ wanted => sub { push @under, $File::Find::name if -f $_ }, no_chdir => 1 }, $arg);
        push @files, sort @under;
    } else {
        push @files, $arg;
    }
}

FILE: for my $file (@files) {
    my $bytes;
    gunzip($file => \$bytes, Transparent => 1) or die "man_tokens.pl: $file: $GunzipError\n";
    my $text = eval { decode('UTF-8', $bytes // '', FB_CROAK) };
    if (!defined $text) { $skipped++; next FILE }
    $pages++;
    my $block = '';    # '..' inside a macro definition, '.' in a table's format lines
    for my $line (split /\n/, $text) {
        if ($block eq '..') { $block = '' if $line =~ /^[.']\.\s*$/; next }
        if ($block eq '.') { $block = '' if $line =~ /\.\s*$/; next }
        next if $line =~ /^[.']\s*\\["#]/;
        if ($line =~ /^[.']\s*(\S*)\s*(.*)$/) {
            my ($name, $rest) = ($1, $2);
            if ($name =~ /^(de|de1|am|am1|ig|dei)$/) { $block = '..'; next }
            if ($name eq 'TS') { $block = '.'; next }
            next if $no_text{$name} || $name eq '';
            $line = $rest;
        }
        $line =~ s/\\["#].*//;                                   # comment to the end of the line
        $line =~ s/\\\[([^\]]*)\]/special($1)/ge;                # \[name]
        $line =~ s/\\\((..)/special($1)/ge;                      # \(xx
        $line =~ s/\\[*fFgkmMnVY](\[[^\]]*\]|\(..|.)/ /g;        # strings, fonts, registers
        $line =~ s/\\s[-+]?(\d+|\(\d\d|\[[^\]]*\])/ /g;          # sizes
        $line =~ s/\\[hlLoSvwxXbBDNRZ]'[^']*'/ /g;               # motions and the like
        $line =~ s/\\[&%|^c:,\/)dupraz{}]//g;                    # zero-width escapes
        $line =~ s/\\./ /g;                                      # all other escapes
        words($line);
    }
}
report();
